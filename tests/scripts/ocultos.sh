#!/usr/bin/env bash
# The tables of code points a message shows escaped (src/console/ocultos.cpp)
# are what their script makes of the installed Unicode data, byte for
# byte; and the code points they hold are, in the first, those that the
# data's own derived file gives the categories Cc, Cf, Cs, Co, Cn, Zl, Zp
# and Zs, with every Default_Ignorable_Code_Point and U+2800, and in the
# second, the marks, those it gives Mn, Mc and Me, so that the script's
# reading of UnicodeData.txt (Cn by absence, the First/Last ranges) and of
# DerivedCoreProperties.txt is checked against another reading.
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
nucleo=$dados/DerivedCoreProperties.txt
derivado=$dados/extracted/DerivedGeneralCategory.txt
for f in "$unicode" "$nucleo" "$derivado"; do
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
if ! awk -f "$fonte/src/console/ocultos.awk" "$unicode" "$nucleo" |
  diff -u "$tabela" - >&2; then
  echo "ocultos.sh: $tabela is not what ocultos.awk makes of $unicode" \
    "and $nucleo" >&2
  exit 1
fi

# As merged ranges, in decimal, one "first last" a line; ranges that
# overlap or touch become one.
junta() {
  sort -n -k1,1 -k2,2 | awk '
    NR > 1 && $1 <= ultimo + 1 { if ($2 > ultimo) ultimo = $2; next }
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
# The ranges of the table the line "constexpr Faixa NAME[] = {" opens.
da_tabela() { # NAME
  awk -v nome="$1" "$decimal"'
    /^constexpr Faixa / { dentro = $3 == nome "[]" }
    /^};/ { dentro = 0 }
    dentro { while (match($0, /\{0x[0-9A-F]+, 0x[0-9A-F]+\}/)) {
        par = substr($0, RSTART + 1, RLENGTH - 2)
        $0 = substr($0, RSTART + RLENGTH)
        split(par, p, /, /)
        print valor(substr(p[1], 3)), valor(substr(p[2], 3))
    } }' "$tabela" | junta
}
# The ranges a derived file gives the values that match a pattern.
do_derivado() { # FILE PATTERN
  awk -F '[;#]' -v padrao="$2" "$decimal"'
    { gsub(/ /, "", $2) }
    $2 ~ padrao {
      gsub(/ /, "", $1)
      n = split($1, r, /\.\./)
      print valor(r[1]), valor(r[n])
    }' "$1"
}
confere() { # NAME WHAT EXPECTED
  local visto
  visto=$(da_tabela "$1")
  if [ -z "$visto" ] || [ "$visto" != "$3" ]; then
    echo "ocultos.sh: the table $1 and $2 disagree:" >&2
    diff <(echo "$visto") <(echo "$3") >&2 || true
    exit 1
  fi
  echo "ocultos.sh: $1: $(wc -l <<<"$visto") ranges, the same from $2"
}
confere FAIXAS "$derivado, $nucleo and U+2800" "$({
  do_derivado "$derivado" '^(Cc|Cf|Cs|Co|Cn|Zl|Zp|Zs)$'
  do_derivado "$nucleo" '^Default_Ignorable_Code_Point$'
  echo 10240 10240
} | junta)"
confere FAIXAS_DE_MARCAS "$derivado" \
  "$(do_derivado "$derivado" '^(Mn|Mc|Me)$' | junta)"
