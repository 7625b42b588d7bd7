#!/usr/bin/env bash
# The console's reader and writer, a 64 KiB buffer each, hold only zeros
# until the console opens, so they belong in zero-initialised storage
# (.bss): no room in the program file, no page of memory until one is
# touched.  A member given a non-zero start value would move either one,
# buffer and all, into .data; this fails if nm shows either anywhere but
# .bss (b or B).
#
# Usage: zerados.sh NM PROGRAM
set -euo pipefail
nm=$1 programa=$2
simbolos=$("$nm" --demangle "$programa")
falhas=0
for nome in 'bolha::(anonymous namespace)::entrada' 'bolha::detalhe::saida'; do
  # "ADDRESS TYPE NAME", the name as a whole.
  tipo=$(awk -v nome="$nome" '
    { n = index($0, " " nome) }
    n > 0 && substr($0, n + 1) == nome { split($0, c, " "); print c[2] }
  ' <<<"$simbolos")
  case $tipo in
  b | B) echo "$nome: .bss" ;;
  '') echo "$programa: no $nome" >&2; falhas=1 ;;
  *) echo "$programa: $nome is of type $tipo, not in .bss" >&2; falhas=1 ;;
  esac
done
exit "$falhas"
