#!/usr/bin/env bash
# Reads the headers of the built program and fails unless it carries the
# hardening it is built with, so that a change to the build that drops
# any of it is caught.
#
#   endurecimento.sh elf READELF PROGRAM [static-pie|static]
#       a stack that cannot be executed, and: by default, a dynamic
#       program, position-independent (type DYN) with full RELRO (a
#       GNU_RELRO segment and BIND_NOW); with `static-pie`, the same and no
#       program interpreter; with `static`, where the target's C library
#       has no static-pie start file, no program interpreter (the image is
#       at a fixed address and has no dynamic section to protect)
#   endurecimento.sh pe OBJDUMP PROGRAM.exe
#       ASLR with high entropy (DYNAMIC_BASE, HIGH_ENTROPY_VA) and DEP
#       (NX_COMPAT)
set -euo pipefail
formato=$1 ferramenta=$2 programa=$3 ligacao=${4:-}
falhas=0
falta() { echo "$programa: $*" >&2; falhas=$((falhas + 1)); }

case $formato in
elf)
  cabecalho=$("$ferramenta" -h "$programa")
  segmentos=$("$ferramenta" -lW "$programa")
  dinamica=$("$ferramenta" -dW "$programa")
  if [ "$ligacao" != static ]; then
    grep -Eq 'Type: +DYN' <<<"$cabecalho" || falta "not position-independent (type is not DYN)"
    grep -q 'GNU_RELRO' <<<"$segmentos" || falta "no GNU_RELRO segment"
    grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dinamica" || falta "no BIND_NOW"
  fi
  pilha=$(grep 'GNU_STACK' <<<"$segmentos") || falta "no GNU_STACK segment: the stack would be executable"
  if [ -n "${pilha:-}" ] && grep -Eq 'RWE|E +0x' <<<"$pilha"; then
    falta "executable stack: $pilha"
  fi
  if [ -n "$ligacao" ] && grep -q 'INTERP' <<<"$segmentos"; then
    falta "has a program interpreter: not static"
  fi
  ;;
pe)
  cabecalho=$("$ferramenta" -p "$programa")
  for marca in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -q "$marca" <<<"$cabecalho" || falta "no $marca"
  done
  ;;
*)
  echo "usage: endurecimento.sh elf|pe TOOL PROGRAM [static-pie|static]" >&2
  exit 2
  ;;
esac
[ "$falhas" -eq 0 ] || exit 1
echo "$programa: hardened ($formato${ligacao:+, $ligacao})"
