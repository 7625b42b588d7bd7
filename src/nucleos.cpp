#include "nucleos.hpp"

#include <algorithm>
#include <iterator>

namespace bolha {

// One pass at a time, as a carry streamed through the array; min and max
// instead of a branch, since random data would mispredict half of them.
void ordena_escalar(std::int32_t *array, std::int32_t tamanho) {
  for (std::int32_t passo = 1; passo < tamanho; ++passo) {
    std::int32_t carga = array[0];
    for (std::int32_t j = 1; j < tamanho; ++j) {
      const std::int32_t x = array[j];
      array[j - 1] = x < carga ? x : carga;
      carga = x < carga ? carga : x;
    }
    array[tamanho - 1] = carga;
  }
}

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
    {"avx512", ordena_avx512, tem_avx512}, // 16 lanes
    {"avx2", ordena_avx2, tem_avx2},       // 8 lanes
    {"sse41", ordena_sse41, tem_sse41},    // 4 lanes, with pminsd
#endif
    {"vetorial", ordena_vetorial, sempre}, // 4 lanes: SSE2 or NEON
    {"escalar", ordena_escalar, sempre},   // 1 lane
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
