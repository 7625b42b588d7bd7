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
trap 'umount "$pasta/b" "$pasta/a" 2>/dev/null; rm -rf "$pasta"' EXIT
g=$pasta/g
entrada=$'3\n3 1 2\n'
mensagem=$'Erro: a entrada e a saida sao o mesmo arquivo.\r\n'
dialogo=$'Este programa le um array e ordena seus elementos na ordem crescente, aplicando o metodo Bubble Sort (ordenacao de bolhas)\r\n\r\n\r\nDigite o tamanho do array a ser lido (maximo 10000): \r\nElemento 0: \r\nElemento 1: \r\nElemento 2: \r\n\r\nElementos do array: 3 1 2 \r\n\r\nElementos do array: 1 2 3 \r\n\r\n'
falhas=0

termina_com() { # NAME STATUS EXPECTED_STATUS
  if [ "$2" != "$3" ]; then
    echo "$1: status $2, expected $3" >&2
    falhas=1
  fi
}

confere() { # NAME STATUS EXPECTED_STATUS FILE EXPECTED_CONTENT
  termina_com "$1" "$2" "$3"
  if [ "$(od -c <"$4")" != "$(printf '%s' "$5" | od -c)" ]; then
    echo "$1: $(basename "$4") holds:" >&2
    od -c <"$4" | head -20 >&2
    falhas=1
  fi
}

ordenado() { # NAME FILE: FILE holds the whole sorted listing
  grep -q 'Elementos do array: 1 2 3' "$2" ||
    { echo "$1: no sorted listing" >&2; falhas=1; }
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

# Standard error open for reading only, on the input file or on the
# input pipe: nothing written there can come back.  Not refused.
printf '%s' "$entrada" >"$g"
timeout 60 "$wine" "$exe" <"$g" >"$pasta/saida" 2<"$g"
confere "< g 2< g" $? 0 "$g" "$entrada"
ordenado "< g 2< g" "$pasta/saida"
# Standard error is the pipe's reading end: there is no file to look at.
printf '%s' "$entrada" | timeout 60 "$wine" "$exe" >"$pasta/saida" 2<&0
termina_com "| bolha 2<&0" $? 0
ordenado "| bolha 2<&0" "$pasta/saida"

# A FIFO open to read and write as input and output: the program would
# read its own prompts back.  Refused, and the FIFO holds the input alone.
mkfifo "$pasta/fifo"
exec 3<>"$pasta/fifo"
printf '%s' "$entrada" >&3
timeout 60 "$wine" "$exe" <&3 >&3 2>"$pasta/erros"
confere "<> fifo >&0" $? 1 "$pasta/erros" "$mensagem"
restou=$(timeout 5 dd bs=64k count=1 iflag=nonblock <&3 2>/dev/null | od -c)
[ "$restou" = "$(printf '%s' "$entrada" | od -c)" ] ||
  { echo "<> fifo >&0: the FIFO holds: $restou" >&2; falhas=1; }
exec 3<&-

# A pipe whose writer has gone is the input's end, not a failure to read.
printf '3\n3 1' | timeout 60 "$wine" "$exe" >"$pasta/saida" 2>"$pasta/erros"
confere "| bolha, short" $? 1 "$pasta/erros" \
  $'Erro: a entrada terminou antes de todos os numeros serem lidos.\r\n'

# Two files on two file systems, each with inode 2 (the first file of a
# fresh tmpfs): wine gives both volume 0 and the inode as their id, and
# they are still two files.  Needs root to mount.
if [ "$(id -u)" = 0 ] && mkdir "$pasta/a" "$pasta/b" &&
  mount -t tmpfs bolha "$pasta/a" 2>/dev/null; then
  if mount -t tmpfs bolha "$pasta/b"; then
    printf '%s' "$entrada" >"$pasta/a/in"
    : >"$pasta/b/out"
    if [ "$(stat -c %i "$pasta/a/in")" = "$(stat -c %i "$pasta/b/out")" ]; then
      timeout 60 "$wine" "$exe" <"$pasta/a/in" >"$pasta/b/out" 2>"$pasta/erros"
      confere "a/in > b/out" $? 0 "$pasta/erros" ""
      ordenado "a/in > b/out" "$pasta/b/out"
      # The same, and of one size and one link count too: only the
      # files' times tell them apart (set a year apart, as two files
      # written within one clock tick of the kernel would share them).
      printf '%s' "$entrada" >"$pasta/b/out"
      touch -d '2020-01-01 00:00:00' "$pasta/a/in"
      touch -d '2021-01-01 00:00:00' "$pasta/b/out"
      timeout 60 "$wine" "$exe" <"$pasta/a/in" 1<>"$pasta/b/out" \
        2>"$pasta/erros"
      confere "a/in 1<> b/out" $? 0 "$pasta/erros" ""
      confere "a/in 1<> b/out" 0 0 "$pasta/b/out" "$dialogo"
    else
      echo "a/in > b/out: the two inodes differ here; nothing to tell apart"
    fi
    umount "$pasta/b"
  fi
  umount "$pasta/a"
else
  echo "a/in > b/out: skipped, mounting needs root"
fi

# And the plain case is not refused: input and output apart.
printf '%s' "$entrada" >"$g"
# Run from a shell, it shares no window that would close: it ends without
# asking for Enter, and writes not one byte past the dialogue.
timeout 60 "$wine" "$exe" <"$g" >"$pasta/saida" 2>"$pasta/erros"
confere "< g > saida" $? 0 "$pasta/erros" ""
confere "< g > saida" 0 0 "$pasta/saida" "$dialogo"

exit "$falhas"
