// The carries a line of compare-exchange stages starts a sweep with; the
// same internal-linkage rule as blocos.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ordena/sistolica/blocos.hpp"

namespace bolha {
namespace {

// The carries of a line of M vectors that makes `passos` of its M * W
// passes: stage l * M + v (lane l of vector v) works when it is one of
// the first `passos` and starts with INT32_MIN; the others hold INT32_MAX
// and so let everything through.
template <int W, int M>
inline void prepara_cargas(Vetor<W> (&carga)[M], std::ptrdiff_t passos) {
  const auto limite = static_cast<std::int32_t>(passos);
  for (int v = 0; v < M; ++v)
    carga[v] = indices<W>() * M + v < limite ? todos<W>(MENOS_INFINITO)
                                             : todos<W>(MAIS_INFINITO);
}

} // namespace
} // namespace bolha
