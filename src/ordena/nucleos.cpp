#include "nucleos.hpp"

#include <algorithm>
#include <iterator>

namespace bolha {

namespace {

bool sempre() { return true; }

#if BOLHA_X86
bool tem_avx512() { return __builtin_cpu_supports("avx512f"); }
bool tem_avx2() { return __builtin_cpu_supports("avx2"); }
bool tem_sse41() { return __builtin_cpu_supports("sse4.1"); }
#endif

// Widest first: the choice takes the first one the CPU runs.
constexpr Nucleo TODOS[] = {
#if BOLHA_X86
    {"avx512", passos_avx512, tem_avx512, LINHA_AVX512},
    {"avx2", passos_avx2, tem_avx2, LINHA_AVX2},
    {"sse41", passos_sse41, tem_sse41, LINHA_SSE41}, // with pminsd
#endif
    {"vetorial", passos_vetorial, sempre, LINHA_VETORIAL}, // SSE2 or NEON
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
