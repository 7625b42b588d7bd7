#!/usr/bin/env bash
# The table of code points a message shows escaped (src/console/ocultos.cpp)
# is what its script makes of the installed Unicode data, byte for byte;
# and the code points it holds are those that the data's own derived file
# gives the categories Cc, Cf, Cs, Co, Cn, Zl and Zp, so that the script's
# reading of UnicodeData.txt (Cn by absence, the First/Last ranges) is
# checked against another reading.
#
# The data is Debian's unicode-data package: without it the test ends as
# skipped (status 77), naming it; under CI (CI=true) that is a failure
# instead, so that CI never skips in silence.
#
#   ocultos.sh SOURCE_DIR [DATA_DIR]
set -euo pipefail
fonte=$1
dados=${2:-/usr/share/unicode}
unicode=$dados/UnicodeData.txt
derivado=$dados/extracted/DerivedGeneralCategory.txt
for f in "$unicode" "$derivado"; do
  if [ ! -f "$f" ]; then
    if [ "${CI:-}" = true ]; then
      echo "ocultos.sh: needs $f (unicode-data, not installed)" >&2
      exit 1
    fi
    echo "ocultos.sh: no $f (unicode-data): skipped"
    exit 77
  fi
done

tabela=$fonte/src/console/ocultos.cpp
if ! awk -f "$fonte/src/console/ocultos.awk" "$unicode" |
  diff -u "$tabela" - >&2; then
  echo "ocultos.sh: $tabela is not what ocultos.awk makes of $unicode" >&2
  exit 1
fi

# Both as merged ranges, in decimal, one "first last" a line.
junta() {
  sort -n | awk '
    NR > 1 && $1 == ultimo + 1 { ultimo = $2; next }
    NR > 1 { print primeiro, ultimo }
    { primeiro = $1; ultimo = $2 }
    END { if (NR > 0) print primeiro, ultimo }'
}
decimal='function valor(hex, i, v) {
  v = 0
  for (i = 1; i <= length(hex); i++)
    v = v * 16 + index("0123456789ABCDEF", toupper(substr(hex, i, 1))) - 1
  return v
}'
da_tabela=$(awk "$decimal"'
  { while (match($0, /\{0x[0-9A-F]+, 0x[0-9A-F]+\}/)) {
      par = substr($0, RSTART + 1, RLENGTH - 2)
      $0 = substr($0, RSTART + RLENGTH)
      split(par, p, /, /)
      print valor(substr(p[1], 3)), valor(substr(p[2], 3))
  } }' "$tabela" | junta)
do_derivado=$(awk -F '[;#]' "$decimal"'
  { gsub(/ /, "", $2) }
  $2 ~ /^(Cc|Cf|Cs|Co|Cn|Zl|Zp)$/ {
    gsub(/ /, "", $1)
    n = split($1, r, /\.\./)
    print valor(r[1]), valor(r[n])
  }' "$derivado" | junta)
if [ -z "$da_tabela" ] || [ "$da_tabela" != "$do_derivado" ]; then
  echo "ocultos.sh: the table and $derivado disagree:" >&2
  diff <(echo "$da_tabela") <(echo "$do_derivado") >&2 || true
  exit 1
fi
echo "ocultos.sh: $(wc -l <<<"$da_tabela") ranges, as both files give them"
