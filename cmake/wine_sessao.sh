#!/bin/sh
# Makes the wine prefix that WINE_SH runs in, where there is none yet, and
# starts its wine server, which stays up while the tests run (until ten
# seconds pass with no wine program running).  The program that starts a
# server starts wine's services too, and they keep its standard streams
# open until the server ends: a test that did so would be waited for by
# CTest until the last test ended.  Started here, they keep /dev/null and
# a log.
#   wine_sessao.sh WINE_SH
set -eu
wine=$1
# A server already running, as .ci/run starts one, stays as it is.
"$wine" wineserver -p10 </dev/null >/dev/null 2>&1 || true
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$wine" cmd /c exit 0 </dev/null >"$log" 2>&1; then
  cat "$log" >&2
  echo "wine_sessao.sh: wine did not start in its prefix" >&2
  exit 1
fi
