// The carries a line of compare-exchange stages starts a sweep with; the
// same internal-linkage rule as blocos.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ordena/sistolica/blocos.hpp"

namespace bolha {
namespace {

// The way an element goes through a vector's lanes: up, lane 0 first
// (EmOnda), or down, lane W-1 first (SemFila).
enum class Sentido { sobe, desce };

// The carries of a line of M vectors that makes `passos` of its M * W
// passes.  The lane an element takes r-th (lane r going up, lane W-1-r
// going down) holds stages r * M .. r * M + M - 1, one a vector: stage
// r * M + v works when it is one of the first `passos` and starts with
// menos_infinito; the others hold mais_infinito and so let everything
// through.  (Stage numbers stay below M * W, a few hundred, so they fit
// in T's lanes.)
template <class T, int W, int M, Sentido S>
inline void prepara_cargas(Vetor<T, W> (&carga)[M], std::ptrdiff_t passos) {
  const auto limite = static_cast<T>(passos);
  const Vetor<T, W> vez = S == Sentido::sobe
                              ? indices<T, W>()
                              : static_cast<T>(W - 1) - indices<T, W>();
  for (int v = 0; v < M; ++v)
    carga[v] = vez * static_cast<T>(M) + static_cast<T>(v) < limite
                   ? todos<T, W>(menos_infinito<T>)
                   : todos<T, W>(mais_infinito<T>);
}

} // namespace
} // namespace bolha
