#!/usr/bin/env bash
# On Intel's cores from Skylake to Comet Lake, a jump that crosses or ends
# on a 32-byte boundary keeps its 32 bytes out of the decoded-instruction
# cache, and a kernel's loop with one there ran a quarter slower; the
# build asks the assembler to keep them off (cmake/saltos.cmake).  This
# checks what it made: every code section aligned to 32 bytes at least
# (but the i386 PIC thunks', which hold no jump),
# and every jump, with the register compare or test fused to it, inside
# one 32-byte block.
#
# Usage: saltos.sh OBJDUMP 'OBJECT|OBJECT|...'
set -euo pipefail
objdump=$1
IFS='|' read -r -a objetos <<<"$2"
[ "${#objetos[@]}" -gt 0 ] || { echo "no objects given" >&2; exit 2; }

falhas=0
for objeto in "${objetos[@]}"; do
  nome=$(basename "$objeto")
  # Alignment of every code section, as 2**k.
  if ! "$objdump" -h -w "$objeto" | awk -v nome="$nome" '
      # (i386 PIC thunks have sections of their own, with no jump.)
      / CODE/ && $2 !~ /__x86\.get_pc_thunk/ { split($7, a, /\*\*/); if (a[2] < 5) {
        print nome ": section " $2 " aligned to " $7 ", not 32" > "/dev/stderr"; mau = 1 } }
      END { exit mau }'; then
    falhas=1
  fi
  if ! "$objdump" -d -w "$objeto" | awk -v nome="$nome" '
      function hex(s,   i, v) {
        v = 0; s = tolower(s)
        for (i = 1; i <= length(s); i++)
          v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
        return v
      }
      # Whether bytes [ini, fim) cross a 32-byte boundary or end on one.
      function fora(ini, fim) { return int(ini / 32) != int(fim / 32) }
      /^Disassembly of section/ { anterior = "" }
      /^ *[0-9a-f]+:\t/ {
        split($0, campo, "\t")
        sub(/^ +/, "", campo[1])
        endereco = hex(substr(campo[1], 1, length(campo[1]) - 1))
        tamanho = split(campo[2], bytes, " ")
        instrucao = campo[3]
        salto = instrucao ~ /^(j[a-z]+|bnd j[a-z]+|notrack jmp)[ \t]/
        if (salto) {
          ini = endereco
          # A register compare or test just before a conditional jump
          # is decoded with it, as one.
          if (instrucao !~ /^jmp/ && anterior ~ /^(cmp|test)[a-z]*[ \t]+[^(]*$/ &&
              fim_anterior == endereco)
            ini = ini_anterior
          if (fora(ini, endereco + tamanho)) {
            printf "%s: %x: %s crosses or ends on a 32-byte boundary\n",
              nome, endereco, instrucao > "/dev/stderr"
            mau = 1
          }
          saltos++
        }
        anterior = instrucao; ini_anterior = endereco
        fim_anterior = endereco + tamanho
      }
      END {
        if (saltos == 0) { print nome ": no jump found" > "/dev/stderr"; exit 1 }
        if (!mau)
          printf "%s: %d jumps, none on a 32-byte boundary\n", nome, saltos
        exit mau
      }'; then
    falhas=1
  fi
done
exit "$falhas"
