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
// the first `passos` and starts with menos_infinito; the others hold
// mais_infinito and so let everything through.  (Stage numbers stay below
// M * W, a few hundred, so they fit in T's lanes.)  Which stages work does
// not change the result: each working stage makes one pass over the
// stream, in the order the elements meet them, and an idle one between
// them only delays the stream a step; so both sweeps take these carries,
// though their elements meet the top lane, not lane 0, first.
template <class T, int W, int M>
inline void prepara_cargas(Vetor<T, W> (&carga)[M], std::ptrdiff_t passos) {
  const auto limite = static_cast<T>(passos);
  for (int v = 0; v < M; ++v)
    carga[v] = indices<T, W>() * static_cast<T>(M) + static_cast<T>(v) < limite
                   ? todos<T, W>(menos_infinito<T>)
                   : todos<T, W>(mais_infinito<T>);
}

} // namespace
} // namespace bolha
