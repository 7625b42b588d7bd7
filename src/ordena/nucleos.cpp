#include "nucleos.hpp"

#include <algorithm>
#include <iterator>

#if BOLHA_ARM32
#include <sys/auxv.h>
#endif

namespace bolha {

namespace {

bool sempre() { return true; }

#if BOLHA_X86
bool tem_avx512() { return __builtin_cpu_supports("avx512f"); }
bool tem_avx2() { return __builtin_cpu_supports("avx2"); }
bool tem_sse41() { return __builtin_cpu_supports("sse4.1"); }
#endif
#if BOLHA_ARM32
// GCC has no __builtin_cpu_supports for ARM; the kernel tells the program
// what the CPU has in its auxiliary vector (32-bit ARM is built for Linux
// only).
bool tem_neon() { return (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0; }
#endif

// Widest first: the choice takes the first one the CPU runs.
constexpr Nucleo TODOS[] = {
#if BOLHA_X86
    {"avx512", passos_avx512, tem_avx512, LINHA_AVX512},
    {"avx2", passos_avx2, tem_avx2, LINHA_AVX2},
    {"sse41", passos_sse41, tem_sse41, LINHA_SSE41}, // with pminsd
#endif
#if BOLHA_ARM32
    {"neon", passos_neon, tem_neon, LINHA_NEON},
#endif
#if BOLHA_VETORIAL
    {"vetorial", passos_vetorial, sempre, LINHA_VETORIAL}, // SSE2 or NEON
#endif
    {"escalar", passos_escalar, sempre, LINHA_ESCALAR},
};

} // namespace

std::span<const Nucleo> nucleos() { return TODOS; }

const Nucleo &nucleo_escolhido() {
  // The scalar kernel, last, is taken when no other one runs.
  static const Nucleo &escolhido =
      *std::find_if(std::begin(TODOS), std::end(TODOS) - 1,
                    [](const Nucleo &n) { return n.disponivel(); });
  return escolhido;
}

} // namespace bolha
