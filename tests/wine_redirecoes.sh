#!/usr/bin/env bash
# bolha.exe started through wine from the shell, with the redirections a
# user would type.  Wine makes the program's standard handles from the
# shell's descriptors, which behave otherwise than handles from
# CreateFile: the same-file check must hold on them too.  Each run that
# would feed on its own output must end with status 1 and leave the input
# file byte for byte as it was.
#
#   wine_redirecoes.sh WINE_SH BOLHA_EXE
set -uo pipefail
wine=$1
exe=$2
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
g=$pasta/g
entrada=$'3\n3 1 2\n'
mensagem=$'Erro: a entrada e a saida sao o mesmo arquivo.\r\n'
falhas=0

confere() { # NAME STATUS EXPECTED_STATUS FILE EXPECTED_CONTENT
  if [ "$2" != "$3" ]; then
    echo "$1: status $2, expected $3" >&2
    falhas=1
  fi
  if [ "$(od -c <"$4")" != "$(printf '%s' "$5" | od -c)" ]; then
    echo "$1: $(basename "$4") holds:" >&2
    od -c <"$4" | head -20 >&2
    falhas=1
  fi
}

# A bound, so that a program that does feed on itself cannot fill the disk.
ulimit -f 1024

printf '%s' "$entrada" >"$g"
timeout 60 "$wine" "$exe" <"$g" >>"$g" 2>"$pasta/erros"
confere "< g >> g" $? 1 "$g" "$entrada"
confere "< g >> g" 1 1 "$pasta/erros" "$mensagem"

printf '%s' "$entrada" >"$g"
timeout 60 "$wine" "$exe" <"$g" >"$pasta/saida" 2>>"$g"
confere "< g 2>> g" $? 1 "$g" "$entrada"
confere "< g 2>> g" 1 1 "$pasta/saida" ""

printf '%s' "$entrada" >"$g"
timeout 60 "$wine" "$exe" <>"$g" >"$pasta/saida" 2>&0
confere "<> g 2>&0" $? 1 "$g" "$entrada"

# And the plain case is not refused: input and output apart.
printf '%s' "$entrada" >"$g"
timeout 60 "$wine" "$exe" <"$g" >"$pasta/saida" 2>"$pasta/erros"
confere "< g > saida" $? 0 "$pasta/erros" ""
grep -q 'Elementos do array: 1 2 3' "$pasta/saida" ||
  { echo "< g > saida: no sorted listing" >&2; falhas=1; }

exit "$falhas"
