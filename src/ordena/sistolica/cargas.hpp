// The carries a line of compare-exchange stages starts a sweep with; the
// same internal-linkage rule as blocos.hpp.
//
// Contract: a line of M vectors of W lanes set up by prepara_cargas for
// `passos` (1 <= passos <= M * W) makes exactly `passos` bubble passes in
// a sweep, whatever its sweep.  Cost: M vector compares and selects, once
// a sweep.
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
// M * W, a few hundred, so they fit in T's lanes.)  For M = 3, W = 4 and
// passos = 5, w working and . idle:
//
//              vector 0  1  2
//     lane 3          .  .  .     met first
//     lane 2          .  .  .
//     lane 1          w  w  .
//     lane 0          w  w  w     met last
//
// Invariant: which stages work does not change the result.  A working
// stage starts as a pass does, its first comparison exchanging nothing;
// an idle one passes each element on as it came, so the working stages
// see one another's streams in order and make one pass each, in the
// order the elements meet them; so both sweeps take these carries,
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
