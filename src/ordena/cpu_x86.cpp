// What an x86 CPU runs, asked of it with cpuid: the instruction sets, and
// for AVX and AVX-512 that the system saves their registers (XCR0), as a
// CPU may have the instructions under a system that does not.  Asked here,
// on the first sort that needs it, rather than by the compiler's run-time
// check, whose library probes every CPU at start-up whether the program
// sorts or not.  The reading (le_palavras) only reads; what the words
// mean is recursos_de_cpuid's alone, so that the tests can give it any
// CPU's words.
#include "cpu.hpp"

#include <cpuid.h>

namespace bolha {

namespace {

// Leaf 1's OSXSAVE: the system has enabled xgetbv and says in XCR0 which
// registers it saves.
constexpr std::uint32_t OSXSAVE = bit_OSXSAVE;

// XCR0's bits: SSE (1) and AVX (2) state for AVX; those and the opmask
// and upper ZMM registers (5, 6, 7) for AVX-512.
constexpr std::uint64_t ESTADO_AVX = 0x6;
constexpr std::uint64_t ESTADO_AVX512 = 0xE6;

// The register state the system saves (XCR0), read by xgetbv; only where
// cpuid says the system has enabled it (OSXSAVE), as it faults elsewhere.
std::uint64_t estado_salvo() {
  std::uint32_t baixo = 0;
  std::uint32_t alto = 0;
  __asm__("xgetbv" : "=a"(baixo), "=d"(alto) : "c"(0));
  return (static_cast<std::uint64_t>(alto) << 32) | baixo;
}

// The words, asked of this CPU now.  Leaf 7 is asked whatever the highest
// leaf is, which costs at most one cpuid on the few CPUs without it (a
// virtual machine pays an exit for each): the rule alone decides what a
// word past the highest leaf is worth.
PalavrasX86 le_palavras() {
  PalavrasX86 p;
  // The highest leaf, once; 0 also where the CPU has no cpuid at all
  // (i686's oldest), which must then not be run.
  p.folhas = static_cast<std::uint32_t>(__get_cpuid_max(0, nullptr));
  if (p.folhas == 0)
    return p;
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
  std::uint32_t d = 0;
  __cpuid(1, a, b, c, d);
  p.folha1_c = c;
  p.folha1_d = d;
  __cpuid_count(7, 0, a, b, c, d);
  p.folha7_b = b;
  if ((p.folha1_c & OSXSAVE) != 0)
    p.xcr0 = estado_salvo();
  return p;
}

} // namespace

Recursos recursos_de_cpuid(const PalavrasX86 &p) {
  Recursos r;
  const auto se = [&r](bool tem, Recursos recurso) {
    if (tem)
      r = r | recurso;
  };
  // A leaf past the highest is not the leaf asked: Intel's CPUs answer it
  // with the highest leaf's words, whose bits mean something else.
  const bool folha1 = p.folhas >= 1;
  const bool folha7 = p.folhas >= 7;
  // XCR0 says nothing unless the system has enabled it.
  const std::uint64_t estado =
      folha1 && (p.folha1_c & OSXSAVE) != 0 ? p.xcr0 : 0;
  const bool avx_salvo = (estado & ESTADO_AVX) == ESTADO_AVX;
  const bool avx512_salvo = (estado & ESTADO_AVX512) == ESTADO_AVX512;
  se(folha1 && (p.folha1_d & bit_SSE2) != 0, recurso::SSE2);
  se(folha1 && (p.folha1_c & bit_SSE4_1) != 0, recurso::SSE41);
  se(folha1 && (p.folha1_c & bit_SSE4_2) != 0, recurso::SSE42);
  se(folha1 && (p.folha1_c & bit_AVX) != 0 && avx_salvo, recurso::AVX);
  se(folha7 && (p.folha7_b & bit_AVX2) != 0 && avx_salvo, recurso::AVX2);
  se(folha7 && (p.folha7_b & bit_AVX512F) != 0 && avx512_salvo,
     recurso::AVX512F);
  se(folha7 && (p.folha7_b & bit_AVX512BW) != 0 && avx512_salvo,
     recurso::AVX512BW);
  return r;
}

Recursos sonda_da_cpu() { return recursos_de_cpuid(le_palavras()); }

} // namespace bolha
