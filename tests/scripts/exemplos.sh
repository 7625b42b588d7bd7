#!/usr/bin/env bash
# The documents' Linux examples, run as a reader runs them in a fresh
# clone right after the README's build command: every ```sh and ```console
# block, each in an empty folder of its own that holds only the built
# program, at the path the build command leaves it, so that an example
# works only if it makes every file it uses.
#
# A ```sh block runs under sh -e and must end with status 0.  In a
# ```console block a line starting with "$ " is a command (one line each)
# and the lines after it, up to the next command, what it prints; the
# block's commands run in one bash, their standard output and error
# together, and what they print must be the block's lines, byte for byte.
# Every other block (```bat, ```powershell, a plain ```) is not for Linux
# and is left alone.  The input is /dev/null, so an example that waits for
# the keyboard ends at once instead of hanging the test.
#
#   exemplos.sh PROGRAM DOCUMENT...
set -euo pipefail
programa=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
# The build command and the test command are the two that are not run
# here: the first is what made PROGRAM (this test runs inside the second).
# They are skipped by their exact text, and each document must hold each
# of them as a block of its own, so that a change of either shows here.
construcao='cmake --workflow --preset release && build/release/bolha'
testes='cmake --workflow --preset dev'
caminho=${construcao##*&& }

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falhou=0
falha() { echo "exemplos.sh: $*" >&2; falhou=1; }

# Cuts DOCUMENT's sh and console blocks into files $pasta/N, listing each
# as "N KIND DOCUMENT:LINE" in $pasta/lista; a skipped command goes to
# $pasta/pulados as "DOCUMENT COMMAND".
corta() { # DOCUMENT
  local doc=$1 linha numero=0 tipo='' recuo='' origem='' n
  while IFS= read -r linha || [ -n "$linha" ]; do
    numero=$((numero + 1))
    if [ -z "$tipo" ]; then
      [[ $linha =~ ^(\ *)\`\`\`(.*)$ ]] || continue
      recuo=${BASH_REMATCH[1]}
      case ${BASH_REMATCH[2]} in
      sh | console) tipo=${BASH_REMATCH[2]} ;;
      *) tipo=outro ;;
      esac
      origem=$doc:$numero
      n=$(($(wc -l <"$pasta/lista") + 1))
      : >"$pasta/$n"
    elif [[ $linha =~ ^\ *\`\`\`\ *$ ]]; then
      if [ "$tipo" = sh ] && [ "$(cat "$pasta/$n")" = "$construcao" ]; then
        echo "$doc $construcao" >>"$pasta/pulados"
      elif [ "$tipo" = sh ] && [ "$(cat "$pasta/$n")" = "$testes" ]; then
        echo "$doc $testes" >>"$pasta/pulados"
      elif [ "$tipo" != outro ]; then
        echo "$n $tipo $origem" >>"$pasta/lista"
      fi
      tipo=''
    else
      printf '%s\n' "${linha#"$recuo"}" >>"$pasta/$n"
    fi
  done <"$doc"
  [ -z "$tipo" ] || falha "$origem: the block is never closed"
}

# A folder as a fresh clone has it after the build command, for the
# examples' purposes: the program at its path, and nothing else.
clone() { # FOLDER
  mkdir -p "$1/$(dirname "$caminho")"
  ln -s "$programa" "$1/$caminho"
}

roda_sh() { # N ORIGIN
  local d=$pasta/clones/$1
  clone "$d"
  (cd "$d" && timeout 60 sh -e "$pasta/$1" </dev/null >"$pasta/saida" 2>&1) ||
    { falha "$2: the sh block ended with status $?:"; cat "$pasta/saida" >&2; }
}

roda_console() { # N ORIGIN
  local d=$pasta/clones/$1 linha comandos=0
  clone "$d"
  : >"$pasta/comandos"
  : >"$pasta/esperado"
  while IFS= read -r linha; do
    if [ "${linha#\$ }" != "$linha" ]; then
      printf '%s\n' "${linha#\$ }" >>"$pasta/comandos"
      comandos=$((comandos + 1))
    elif [ "$comandos" -eq 0 ]; then
      falha "$2: the console block does not start with a command"
      return
    else
      printf '%s\n' "$linha" >>"$pasta/esperado"
    fi
  done <"$pasta/$1"
  (cd "$d" && timeout 60 bash "$pasta/comandos" </dev/null >"$pasta/saida" 2>&1) ||
    true # a command's status shows only in what it prints ("echo $?")
  diff -u --label "$2 (the block)" --label "$2 (as run)" "$pasta/esperado" \
    "$pasta/saida" >&2 || falha "$2: the console block prints otherwise"
}

: >"$pasta/pulados"
for doc in "$@"; do
  : >"$pasta/lista"
  corta "$doc"
  for comando in "$construcao" "$testes"; do
    grep -qxF "$doc $comando" "$pasta/pulados" ||
      falha "$doc: no sh block of its own holds '$comando'"
  done
  [ -s "$pasta/lista" ] || falha "$doc: no example to run"
  while read -r n tipo origem; do
    case $tipo in
    sh) roda_sh "$n" "$origem" ;;
    console) roda_console "$n" "$origem" ;;
    esac
  done <"$pasta/lista"
  rm -rf "$pasta/clones"
  echo "exemplos.sh: $doc: $(wc -l <"$pasta/lista") examples run"
done
exit "$falhou"
