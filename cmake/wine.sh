#!/bin/sh
# Runs a Windows program under wine: quiet, in a prefix of its own (made
# on the first run), without the offers to install Mono or Gecko, which
# would wait for a click.
#   wine.sh PROGRAM.exe [ARGUMENTS...]
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${BOLHA_WINEPREFIX:-${TMPDIR:-/tmp}/bolha-wine-$(id -u)}"
exec /usr/lib/wine/wine64 "$@"
