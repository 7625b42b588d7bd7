#!/bin/sh
# Runs a Windows program under wine: quiet, in the prefix BOLHA_WINEPREFIX
# names (made on the first run), without the offers to install Mono or
# Gecko, which would wait for a click.  A build's tests name their build
# tree's own (cmake/wine.cmake); run by hand, without it, one prefix per
# user.
#   wine.sh PROGRAM.exe [ARGUMENTS...]
#   wine.sh wineserver [OPTIONS...]     that prefix's wine server
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${BOLHA_WINEPREFIX:-${TMPDIR:-/tmp}/bolha-wine-$(id -u)}"
if [ "${1:-}" = wineserver ]; then
  shift
  exec /usr/lib/wine/wineserver "$@"
fi
exec /usr/lib/wine/wine64 "$@"
