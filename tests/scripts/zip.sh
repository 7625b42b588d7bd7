#!/usr/bin/env bash
# The Windows zip as a student unpacks it: the program, the page, a guide,
# the licence and the notices of the runtimes linked in, each text file
# UTF-8 with every line ended in CR LF
# (Notepad on older Windows shows a bare LF as no break at all) and
# written for Windows, not for a Unix shell; the guide telling how to run
# the program, end its input, make a numbers file and redirect in both
# Windows shells, and keeping the manual's rules: each of its messages and
# exit statuses, and its examples of how a refused word is shown.
#
#   zip.sh ZIP MANUAL [sem-pagina]
#     MANUAL: the manual's source, doc/pt/bolha.1; sem-pagina: a zip made
#     without the page (a build that names none), which must not hold one
set -euo pipefail
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
manual=$2
com_pagina=1
[ "${3:-}" = sem-pagina ] && com_pagina=0
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
(cd "$pasta" && cmake -E tar xf "$zip")
raiz=$(echo "$pasta"/*/)
falhou=0
falha() { echo "zip.sh: $*" >&2; falhou=1; }

esperados="LEIA-ME.txt LICENSE.txt THIRD-PARTY-NOTICES.txt bolha.exe"
[ "$com_pagina" -eq 1 ] && esperados="$esperados bolha.html"
achados=$(cd "$raiz" && ls | tr '\n' ' ' | sed 's/ $//')
[ "$achados" = "$esperados" ] || falha "holds '$achados', not '$esperados'"

# What only a Unix shell or system has: a prompt, its null device, its
# grouping, Ctrl-D, the paths and commands of a Unix build.
unix='^\s*\$ |/dev/null|\{ bolha|Ctrl[-+]D|man (-l|bolha)|printf|\| *(tail|head|cat)\b|\./bolha|build/|\bsort\(1\)'
for texto in LEIA-ME.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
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
  if LC_ALL=C grep -q $'[\b\x1b]' "$f"; then
    falha "$texto has terminal control bytes"
  fi
  if linhas=$(tr -d '\r' <"$f" | grep -nP -- "$unix"); then
    falha "$texto speaks of Unix: $linhas"
  fi
done

# The page as the wasm build makes it: the program put in, base64 from
# the WebAssembly magic "\0asm", and no mark of the template left.
p=$raiz/bolha.html
if [ "$com_pagina" -eq 0 ]; then
  : # the listing above has no page
elif [ -s "$p" ]; then
  head -c 15 "$p" | grep -qi '^<!doctype html>' || falha "bolha.html is no HTML page"
  grep -q 'AGFzbQ' "$p" || falha "bolha.html holds no WebAssembly program"
  if grep -qE '/\*(BOLHA_WASM|XTERM_JS|XTERM_CSS|TERMINAL_JS)\*/' "$p"; then
    falha "bolha.html still has the template's marks"
  fi
else
  falha "bolha.html is missing or empty"
fi

# The notices of the runtimes -static linked in, each licence's own
# words: winpthreads' asks for its notice in every copy.
avisos=$({ tr -d '\r' <"$raiz/THIRD-PARTY-NOTICES.txt"; } 2>/dev/null || true)
for frase in 'GCC RUNTIME LIBRARY EXCEPTION' 'Grant of Additional Permission' \
  'The MinGW-w64 runtime' 'Copyright (c) 2009-2016 the mingw-w64 project' \
  'must reproduce the accompanying' 'winpthreads' \
  'Copyright (c) 2011-2016 mingw-w64 project' \
  'The above copyright notice and this permission notice shall be' \
  'Copyright (c) 2010 Lockless Inc.'; do
  grep -qF -- "$frase" <<<"$avisos" ||
    falha "THIRD-PARTY-NOTICES.txt does not say '$frase'"
done

guia=$(tr -d '\r' <"$raiz/LEIA-ME.txt")
for frase in 'Dê dois cliques em bolha.exe' 'Dê dois cliques em bolha.html' \
  'Prompt de Comando' 'Ctrl+Z e depois Enter' \
  'bolha < numeros.txt > resultado.txt' \
  'Get-Content numeros.txt | .\bolha.exe' 'só funciona no Prompt de Comando' \
  'Bloco de Notas' 'Salvar como' '"Todos os' 'arquivos"' 'UTF-8' \
  'echo %ERRORLEVEL%' '$LASTEXITCODE' 'Status de saída'; do
  grep -qF -- "$frase" <<<"$guia" || falha "LEIA-ME.txt does not say '$frase'"
done

# The manual's rules, kept in the guide: each item of a list in the
# manual (a message, an exit status) begins a line of the guide, and each
# example of how a word appears in a message is there as the manual has
# it.  Plain text from the manual's roff: its escapes for a quote, a
# minus, a backslash and a bold or plain font.
texto_de() { sed -e 's/\\(dq/"/g' -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\f[BIRP]//g'; }
[ -s "$manual" ] || falha "no manual at $manual"
itens=$(sed -n '/^\.TP/{n;s/^\.B[R]* //;p}' "$manual" | texto_de)
[ "$(wc -l <<<"$itens")" -ge 7 ] || falha "found only these items in $manual: $itens"
comeca_linha() { # TEXT: some line of the guide begins with TEXT, a word
  ITEM=$1 awk 'BEGIN { i = ENVIRON["ITEM"]; n = length(i) }
    substr($0, 1, n) == i && substr($0, n + 1, 1) ~ /^[ \t]?$/ { achou = 1 }
    END { exit !achou }' <<<"$guia"
}
while IFS= read -r item; do
  comeca_linha "$item" || falha "LEIA-ME.txt has no line for the manual's '$item'"
done <<<"$itens"
exemplos=$(tr '\n' ' ' <"$manual" | grep -oP 'aparecem? como \\fB.*?\\fP' |
  sed 's/^aparecem\? como //' | texto_de)
[ -n "$exemplos" ] || falha "found no example of a refused word in $manual"
while IFS= read -r exemplo; do
  grep -qF -- "$exemplo" <<<"$guia" ||
    falha "LEIA-ME.txt lacks the manual's example $exemplo"
done <<<"$exemplos"

[ "$falhou" -eq 0 ] && echo "zip.sh: $(basename "$zip") ok"
exit "$falhou"
