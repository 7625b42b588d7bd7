#!/usr/bin/env bash
# The test scripts' own branches, on small programs and set-ups made here:
# the hardening check fails a program with an executable stack, one
# without stack canaries and a static one said to be dynamic, and passes a
# hardened one; the jump check fails a jump that ends on a 32-byte
# boundary and passes it once the assembler has moved it off (where the
# build has the option that does so); the install test ends
# as skipped (77) when lintian is not on PATH, and fails (1) when that
# happens under CI.
#
#   scripts_se_testam.sh CXX READELF OBJDUMP BUILD_DIR [JUMP_OPTION]
set -uo pipefail
cxx=$1 readelf=$2 objdump=$3 build=$4 saltos=${5:-}
aqui=$(cd "$(dirname "$0")" && pwd)
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falhas=0
espera() { # NAME EXPECTED_STATUS COMMAND...: runs COMMAND, checks its status
  local nome=$1 esperado=$2
  shift 2
  "$@" >"$pasta/log" 2>&1
  local status=$?
  if [ "$status" != "$esperado" ]; then
    echo "$nome: status $status, expected $esperado" >&2
    sed 's/^/  /' "$pasta/log" >&2
    falhas=1
  else
    echo "$nome: $status as expected"
  fi
}

cat >"$pasta/p.cpp" <<'FIM'
#include <cstdio>
int main(int, char **argv) {
  char b[64];
  std::snprintf(b, sizeof b, "%s", argv[0]);
  return std::puts(b) < 0;
}
FIM
endurecido=(-O2 -fPIE -pie -fstack-protector-strong -Wl,-z,relro,-z,now)
"$cxx" "${endurecido[@]}" -Wl,-z,noexecstack "$pasta/p.cpp" -o "$pasta/bom" &&
  "$cxx" "${endurecido[@]}" -Wl,-z,execstack "$pasta/p.cpp" -o "$pasta/pilha" &&
  "$cxx" "${endurecido[@]}" -fno-stack-protector -Wl,-z,noexecstack \
    "$pasta/p.cpp" -o "$pasta/sem_canario" ||
  { echo "cannot build the small programs" >&2; exit 1; }
espera "hardened program" 0 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/bom"
espera "executable stack" 1 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/pilha"
espera "dynamic program" 0 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/bom" dynamic
"$cxx" "${endurecido[@]}" -static-pie -Wl,-z,noexecstack "$pasta/p.cpp" \
  -o "$pasta/estatico" 2>/dev/null &&
  espera "static program taken for dynamic" 1 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/estatico" dynamic
espera "canaries" 0 bash "$aqui/endurecimento.sh" codigo "$objdump" "$pasta/bom" -
espera "no canaries" 1 bash "$aqui/endurecimento.sh" codigo "$objdump" "$pasta/sem_canario" -

if [ -n "$saltos" ]; then
  cat >"$pasta/salto.cpp" <<'FIM'
// A jump whose last byte is the last of a 32-byte block, unless the
// assembler moves it.
void salto() { asm volatile(".p2align 5\n.rept 30\nnop\n.endr\njmp 1f\n1:\n"); }
FIM
  "$cxx" -O2 -c "$pasta/salto.cpp" -o "$pasta/salto.o" &&
    "$cxx" -O2 "$saltos" -c "$pasta/salto.cpp" -o "$pasta/salto_movido.o" ||
    { echo "cannot build the jump's objects" >&2; exit 1; }
  espera "jump on a 32-byte boundary" 1 bash "$aqui/saltos.sh" "$objdump" "$pasta/salto.o"
  espera "jump moved off it" 0 bash "$aqui/saltos.sh" "$objdump" "$pasta/salto_movido.o"
fi

# A PATH with every command of this machine but lintian.
mkdir "$pasta/bin"
for d in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
  for c in "$d"/*; do
    n=$(basename "$c")
    [ "$n" = lintian ] || [ -e "$pasta/bin/$n" ] || ln -s "$c" "$pasta/bin/$n"
  done
done
espera "install test, no lintian" 77 env PATH="$pasta/bin" CI= \
  bash "$aqui/instalacao.sh" "$build"
espera "install test, no lintian, CI" 1 env PATH="$pasta/bin" CI=true \
  bash "$aqui/instalacao.sh" "$build"
exit "$falhas"
