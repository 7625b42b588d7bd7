// What an x86 CPU runs, asked of it with cpuid: the instruction sets, and
// for AVX and AVX-512 that the system saves their registers (XCR0), as a
// CPU may have the instructions under a system that does not.  Asked here,
// on the first sort that needs it, rather than by the compiler's run-time
// check, whose library probes every CPU at start-up whether the program
// sorts or not.
#include "cpu.hpp"

#include <cpuid.h>

namespace bolha {

namespace {

// The register state the system saves (XCR0), read by xgetbv; only where
// cpuid says the system has enabled it (OSXSAVE).
unsigned long long estado_salvo() {
  unsigned int baixo = 0;
  unsigned int alto = 0;
  __asm__("xgetbv" : "=a"(baixo), "=d"(alto) : "c"(0));
  return (static_cast<unsigned long long>(alto) << 32) | baixo;
}

// XCR0's bits: SSE (1) and AVX (2) state for AVX; those and the opmask
// and upper ZMM registers (5, 6, 7) for AVX-512.
constexpr unsigned long long ESTADO_AVX = 0x6;
constexpr unsigned long long ESTADO_AVX512 = 0xE6;

} // namespace

Recursos sonda_da_cpu() {
  unsigned int a = 0;
  unsigned int b = 0;
  unsigned int c = 0;
  unsigned int d = 0;
  // The highest leaf, once: each cpuid costs a virtual machine an exit.
  const auto folhas = static_cast<unsigned int>(__get_cpuid_max(0, nullptr));
  if (folhas < 1)
    return {};
  __cpuid(1, a, b, c, d);
  Recursos r;
  const auto se = [&r](bool tem, Recursos recurso) {
    if (tem)
      r = r | recurso;
  };
  const unsigned long long estado = (c & bit_OSXSAVE) != 0 ? estado_salvo() : 0;
  const bool avx_salvo = (estado & ESTADO_AVX) == ESTADO_AVX;
  const bool avx512_salvo = (estado & ESTADO_AVX512) == ESTADO_AVX512;
  se((d & bit_SSE2) != 0, recurso::SSE2);
  se((c & bit_SSE4_1) != 0, recurso::SSE41);
  se((c & bit_SSE4_2) != 0, recurso::SSE42);
  se((c & bit_AVX) != 0 && avx_salvo, recurso::AVX);
  if (folhas >= 7) {
    __cpuid_count(7, 0, a, b, c, d);
    se((b & bit_AVX2) != 0 && avx_salvo, recurso::AVX2);
    se((b & bit_AVX512F) != 0 && avx512_salvo, recurso::AVX512F);
    se((b & bit_AVX512BW) != 0 && avx512_salvo, recurso::AVX512BW);
  }
  return r;
}

} // namespace bolha
