#!/usr/bin/env bash
# The kernel objects are built each for its own instruction set.  Any
# function they define with external linkage, besides their entry points,
# may be merged by the linker with a copy built for another set, and then
# run on a CPU without that set.  So: list every defined external code
# symbol and fail on anything but bolha::faz_passos_<name>(int*, int, int)
# and its 16-bit twin, bolha::faz_passos_curtos_<name>(short*, int, int).
# Weak definitions (W) most of all: an inline function the compiler did
# not inline is one the linker keeps any one object's copy of.  (Data the
# compiler shares between objects, such as MinGW's .refptr pointers and
# the weak DW.ref pointer to the exception personality the unoptimised
# objects carry (V), holds no instructions; nor do the i386 PIC thunks,
# which only load the return address.  A w is a weak reference, no
# definition; MinGW defines a weak function through a .weak.NAME.* alias,
# which is read as code like any other.)
#
# Usage: simbolos.sh NM 'OBJECT|OBJECT|...'
set -euo pipefail
nm=$1
IFS='|' read -r -a objetos <<<"$2"
[ "${#objetos[@]}" -gt 0 ] || { echo "no objects given" >&2; exit 2; }

falhas=0
for objeto in "${objetos[@]}"; do
  simbolos=$("$nm" --defined-only --extern-only --demangle "$objeto" |
    sed -n 's/^[0-9a-fA-F]* *[TW] //p')
  [ -n "$simbolos" ] || { echo "$objeto: no symbol defined" >&2; falhas=1; }
  while IFS= read -r simbolo; do
    [ -n "$simbolo" ] || continue
    [[ $simbolo == __x86.get_pc_thunk.* ]] && continue
    if [[ ! $simbolo =~ ^bolha::faz_passos_[a-z0-9_]+\(int\*,\ int,\ int\)$ &&
      ! $simbolo =~ ^bolha::faz_passos_curtos_[a-z0-9_]+\(short\*,\ int,\ int\)$ ]]; then
      echo "$(basename "$objeto"): defines $simbolo" >&2
      falhas=1
    fi
  done <<<"$simbolos"
  echo "$(basename "$objeto"): $simbolos"
done
exit "$falhas"
