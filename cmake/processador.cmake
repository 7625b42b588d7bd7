# The target's processor family, decided here once for the whole build:
# the kernels built (src/ordena/), the warnings (avisos.cmake), the jump
# padding (saltos.cmake), the tests that read x86 code and the tests'
# second build of the console's register way all take it from these
# variables.  The console's own choice is made in code, from what the
# compiler targets (src/console/instrucoes.hpp).
#
#   BOLHA_X86       x86, 32- or 64-bit
#   BOLHA_AARCH64   64-bit ARM
#   BOLHA_ARM32     32-bit ARM (armel, armhf)
#   BOLHA_VETORIAL  the baseline has 128-bit integer vectors (x86-64's
#                   SSE2, AArch64's NEON, WebAssembly's SIMD), so the
#                   portable vector kernel runs everywhere there; where it
#                   has none, generic vector code becomes scalar code,
#                   slower than the scalar kernel
#   BOLHA_ARM_HARDFP  on 32-bit ARM, the hard-float ABI (armhf) rather
#                   than the soft-float one (armel)
#
# Each is 0 or 1, so that the code is told them as they are
# (src/ordena/CMakeLists.txt defines them for it).
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" bolha_processador)
set(BOLHA_X86 0)
set(BOLHA_AARCH64 0)
set(BOLHA_ARM32 0)
set(BOLHA_VETORIAL 0)
set(BOLHA_ARM_HARDFP 0)
if(bolha_processador MATCHES "^(x86_64|amd64|i[3-6]86)$")
  set(BOLHA_X86 1)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(BOLHA_VETORIAL 1)
  endif()
elseif(bolha_processador MATCHES "^(aarch64|arm64)$")
  set(BOLHA_AARCH64 1)
  set(BOLHA_VETORIAL 1)
elseif(bolha_processador MATCHES "^wasm")
  # WebAssembly's SIMD, which the toolchain makes the baseline.
  set(BOLHA_VETORIAL 1)
elseif(bolha_processador MATCHES "^arm")
  set(BOLHA_ARM32 1)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles(
    "#ifndef __ARM_PCS_VFP
     #error soft-float ABI
     #endif
     int main() {}" BOLHA_TEM_ARM_HARDFP)
  if(BOLHA_TEM_ARM_HARDFP)
    set(BOLHA_ARM_HARDFP 1)
  endif()
endif()
unset(bolha_processador)
