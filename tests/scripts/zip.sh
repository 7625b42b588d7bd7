#!/usr/bin/env bash
# The Windows zip as a student unpacks it: the program, a guide, the
# manual and the licence, each text file UTF-8 with every line ended in
# CR LF (Notepad on older Windows shows a bare LF as no break at all), and
# the guide telling how to run the program and end its input.
#
#   zip.sh ZIP
set -euo pipefail
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
(cd "$pasta" && cmake -E tar xf "$zip")
raiz=$(echo "$pasta"/*/)
falhou=0
falha() { echo "zip.sh: $*" >&2; falhou=1; }

esperados="LEIA-ME.txt LICENSE.txt bolha.exe bolha.txt"
achados=$(cd "$raiz" && ls | tr '\n' ' ' | sed 's/ $//')
[ "$achados" = "$esperados" ] || falha "holds '$achados', not '$esperados'"

for texto in LEIA-ME.txt LICENSE.txt bolha.txt; do
  f=$raiz/$texto
  [ -s "$f" ] || { falha "$texto is missing or empty"; continue; }
  iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || falha "$texto is not UTF-8"
  # Every LF has its CR, and the text ends with a line end.
  lf=$(tr -cd '\n' <"$f" | wc -c)
  crlf=$(grep -c $'\r$' "$f" || true)
  [ "$lf" -gt 0 ] && [ "$lf" -eq "$crlf" ] ||
    falha "$texto: $lf line ends, $crlf of them CR LF"
  [ "$(tail -c 2 "$f" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    falha "$texto does not end with CR LF"
done

guia=$(tr -d '\r' <"$raiz/LEIA-ME.txt")
for frase in 'Dê dois cliques em bolha.exe' 'Prompt de Comando' \
  'Ctrl+Z e depois' 'bolha < numeros.txt > resultado.txt' \
  'Status de saída'; do
  grep -qF -- "$frase" <<<"$guia" || falha "LEIA-ME.txt does not say '$frase'"
done
manual=$(tr -d '\r' <"$raiz/bolha.txt")
for frase in 'STATUS DE SAÍDA' 'DESCRIÇÃO' 'VEJA TAMBÉM'; do
  grep -qF -- "$frase" <<<"$manual" || falha "bolha.txt lacks '$frase'"
done
# Rendered for a text file: no backspace overstrikes, no escape codes.
if LC_ALL=C grep -q $'[\b\x1b]' "$raiz/bolha.txt"; then
  falha "bolha.txt has terminal control bytes"
fi
[ "$falhou" -eq 0 ] && echo "zip.sh: $(basename "$zip") ok"
exit "$falhou"
