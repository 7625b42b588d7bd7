#!/usr/bin/env bash
# Reads the headers of the built program and fails unless it carries the
# hardening it is built with, so that a change to the build that drops
# any of it is caught.
#
#   endurecimento.sh elf READELF PROGRAM [static-pie|static|dynamic]
#       a stack that cannot be executed, and: by default, a program
#       position-independent (type DYN) with full RELRO (a GNU_RELRO
#       segment and BIND_NOW); with `dynamic`, the same, and it loads the
#       C library through a program interpreter, as a distribution links
#       it; with `static-pie`, the same as by default and no program
#       interpreter; with `static`, where the target's C library
#       has no static-pie start file, no program interpreter (the image is
#       at a fixed address and has no dynamic section to protect)
#   endurecimento.sh pe OBJDUMP PROGRAM.exe
#       ASLR with high entropy (DYNAMIC_BASE, HIGH_ENTROPY_VA) and DEP
#       (NX_COMPAT)
#   endurecimento.sh codigo OBJDUMP PROGRAM SONDA.o|- [READELF OBJECT...]
#       the code itself: the program's own functions (main and those of
#       namespace bolha) check stack canaries; SONDA.o, a probe built with
#       the program's flags, calls the checked forms of read and memcpy
#       (- where the build has no such checks: unoptimised); and, with
#       READELF, every OBJECT of the program carries the x86 control-flow
#       marks (IBT, SHSTK).  The linked program cannot show them: the
#       C library's objects lack them, and the linker keeps only what all
#       objects have.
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
  # E among its flags, with W (RWE) or without it (R E), before the
  # alignment.
  if [ -n "${pilha:-}" ] && grep -Eq 'RWE|E +0x' <<<"$pilha"; then
    falta "executable stack: $pilha"
  fi
  case $ligacao in
  static-pie | static)
    if grep -q 'INTERP' <<<"$segmentos"; then
      falta "has a program interpreter: not static"
    fi
    ;;
  dynamic)
    grep -q 'INTERP' <<<"$segmentos" || falta "no program interpreter: not dynamic"
    grep -Eq '\(NEEDED\).*libc\.so' <<<"$dinamica" || falta "does not load the C library"
    ;;
  esac
  ;;
pe)
  cabecalho=$("$ferramenta" -p "$programa")
  for marca in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -q "$marca" <<<"$cabecalho" || falta "no $marca"
  done
  ;;
codigo)
  sonda=${4:?a probe object, or -}
  codigo=$("$ferramenta" -d --no-show-raw-insn "$programa")
  # The functions that call the canary's failure path, by name.
  com_canario=$(awk '/^[0-9a-f]+ <.*>:$/ { f = $2 }
    /__stack_chk_fail/ && !/^[0-9a-f]+ </ { print f }' <<<"$codigo" | sort -u)
  grep -Eq '^<(main|_ZN5bolha)' <<<"$com_canario" ||
    falta "none of the program's own functions checks a stack canary"
  if [ "$sonda" != - ]; then
    chamadas=$("$ferramenta" -dr "$sonda")
    grep -Eq '__(read|memcpy)_chk' <<<"$chamadas" ||
      falta "$sonda: read and memcpy are not checked (no _FORTIFY_SOURCE)"
  fi
  if [ $# -gt 4 ]; then
    leitor=$5
    shift 5
    for objeto in "$@"; do
      grep -q 'x86 feature: IBT, SHSTK' <<<"$("$leitor" -n "$objeto")" ||
        falta "$objeto: no IBT and SHSTK marks (-fcf-protection)"
    done
  fi
  ligacao=
  ;;
*)
  echo "usage: endurecimento.sh elf|pe|codigo TOOL PROGRAM [...]" >&2
  exit 2
  ;;
esac
[ "$falhas" -eq 0 ] || exit 1
echo "$programa: hardened ($formato${ligacao:+, $ligacao})"
