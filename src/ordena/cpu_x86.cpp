// What an x86 CPU runs, as the compiler's run-time check reads it: the
// instruction set and, for AVX and AVX-512, that the system saves their
// registers.
#include "cpu.hpp"

namespace bolha {

Recursos sonda_da_cpu() {
  Recursos r;
  const auto se = [&r](bool tem, Recursos recurso) {
    if (tem)
      r = r | recurso;
  };
  se(__builtin_cpu_supports("sse2"), recurso::SSE2);
  se(__builtin_cpu_supports("sse4.1"), recurso::SSE41);
  se(__builtin_cpu_supports("sse4.2"), recurso::SSE42);
  se(__builtin_cpu_supports("avx"), recurso::AVX);
  se(__builtin_cpu_supports("avx2"), recurso::AVX2);
  se(__builtin_cpu_supports("avx512f"), recurso::AVX512F);
  se(__builtin_cpu_supports("avx512bw"), recurso::AVX512BW);
  return r;
}

} // namespace bolha
