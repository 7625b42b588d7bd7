#!/usr/bin/env bash
# The test scripts' own branches, on small programs and set-ups made here:
# the hardening check fails a program with an executable stack (writable
# or not), one without stack canaries, a static one said to be dynamic
# and a static-pie one that asks for a program interpreter, and passes a
# hardened one; the kernel objects' symbol check fails an object that
# defines a function besides its entry points, strong or weak; the jump
# check fails a jump that ends on a 32-byte boundary and passes it once
# the assembler has moved it off (where the build has the option that
# does so); the install test ends as skipped (77) when lintian is not on
# PATH, and fails (1) when that happens under CI.
#
#   scripts_se_testam.sh CXX READELF OBJDUMP NM BUILD_DIR [JUMP_OPTION]
set -uo pipefail
cxx=$1 readelf=$2 objdump=$3 nm=$4 build=$5 saltos=${6:-}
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

# A stack executable but not writable (R E): the linker makes a stack RW
# or RWE only, so the hardened program's GNU_STACK program header is
# edited here, its p_flags set to PF_R|PF_X (5).  The headers are found
# from the ELF header as readelf gives it; p_flags is the second word of
# a 64-bit program header, the seventh of a 32-bit one.
pilha_r_e() { # PROGRAM
  local cabecalho classe fim inicio tamanho numero i tipo lugar
  cabecalho=$("$readelf" -hW "$1") || return 1
  classe=$(sed -n 's/^ *Class: *//p' <<<"$cabecalho")
  fim=$(sed -n 's/^ *Data: .*, *//p' <<<"$cabecalho")
  inicio=$(sed -n 's/^ *Start of program headers: *\([0-9]*\).*/\1/p' <<<"$cabecalho")
  tamanho=$(sed -n 's/^ *Size of program headers: *\([0-9]*\).*/\1/p' <<<"$cabecalho")
  numero=$(sed -n 's/^ *Number of program headers: *\([0-9]*\).*/\1/p' <<<"$cabecalho")
  for ((i = 0; i < numero; i++)); do
    lugar=$((inicio + i * tamanho))
    # od reads the word in this machine's order, the program's own.
    tipo=$(od -An -tx4 -j "$lugar" -N4 "$1" | tr -d ' ')
    [ "$tipo" = 6474e551 ] || continue # PT_GNU_STACK
    lugar=$((lugar + $([ "$classe" = ELF64 ] && echo 4 || echo 24)))
    [ "$fim" = "little endian" ] || lugar=$((lugar + 3))
    printf '\005' | dd of="$1" bs=1 seek="$lugar" conv=notrunc status=none
    "$readelf" -lW "$1" | grep -Eq 'GNU_STACK.* R E +0x' # as readelf shows it
    return
  done
  return 1
}
cp "$pasta/bom" "$pasta/pilha_r_e" && pilha_r_e "$pasta/pilha_r_e" ||
  { echo "cannot make a stack R E" >&2; exit 1; }
espera "executable stack, not writable" 1 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/pilha_r_e"
espera "dynamic program" 0 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/bom" dynamic
# Where the C library has a static-pie start file: that program passes
# as static-pie, and is not dynamic; and one linked -static-pie but asking
# for the hardened program's interpreter (which then crashes it) is no
# static-pie program.
interprete=$("$readelf" -lW "$pasta/bom" |
  sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
if "$cxx" "${endurecido[@]}" -static-pie -Wl,-z,noexecstack "$pasta/p.cpp" \
  -o "$pasta/estatico" 2>/dev/null; then
  espera "static-pie program" 0 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/estatico" static-pie
  espera "static program taken for dynamic" 1 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/estatico" dynamic
  [ -n "$interprete" ] && "$cxx" "${endurecido[@]}" -static-pie -Wl,-z,noexecstack \
    -Wl,--dynamic-linker="$interprete" "$pasta/p.cpp" -o "$pasta/interpretado" ||
    { echo "cannot build a static-pie program with an interpreter" >&2; exit 1; }
  espera "static-pie program with an interpreter" 1 bash "$aqui/endurecimento.sh" elf "$readelf" "$pasta/interpretado" static-pie
fi
espera "canaries" 0 bash "$aqui/endurecimento.sh" codigo "$objdump" "$pasta/bom" -
espera "no canaries" 1 bash "$aqui/endurecimento.sh" codigo "$objdump" "$pasta/sem_canario" -

# The kernel objects' symbols: an object that defines only entry points
# passes; a helper it defines out of line fails it, strong (T) or weak
# (W: an inline function the compiler did not inline, of which the linker
# keeps any one object's copy).
cat >"$pasta/nucleo.cpp" <<'FIM'
namespace bolha {
#if defined(FORTE)
int ajuda(int n) { return n + 1; }
#elif defined(FRACA)
inline __attribute__((noinline)) int ajuda(int n) { return n + 1; }
#else
static int ajuda(int n) { return n + 1; }
#endif
void faz_passos_prova(int *v, int n, int i) { v[i] = ajuda(n); }
void faz_passos_curtos_prova(short *v, int n, int i) { v[i] = short(ajuda(n)); }
} // namespace bolha
FIM
for forma in entradas FORTE FRACA; do
  "$cxx" -O2 -D"$forma" -c "$pasta/nucleo.cpp" -o "$pasta/nucleo_$forma.o" ||
    { echo "cannot build the kernel objects" >&2; exit 1; }
done
espera "kernel object, entry points only" 0 bash "$aqui/simbolos.sh" "$nm" "$pasta/nucleo_entradas.o"
espera "kernel object, strong helper" 1 bash "$aqui/simbolos.sh" "$nm" "$pasta/nucleo_FORTE.o"
espera "kernel object, weak helper" 1 bash "$aqui/simbolos.sh" "$nm" "$pasta/nucleo_FRACA.o"
espera "kernel objects, one with a weak helper" 1 bash "$aqui/simbolos.sh" "$nm" "$pasta/nucleo_entradas.o|$pasta/nucleo_FRACA.o"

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
