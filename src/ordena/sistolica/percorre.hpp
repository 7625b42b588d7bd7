// The walk of a sweep over the array, the same for every line: rounds of
// W steps, each taking in the next W elements of the stream and writing
// the W it finishes `atraso` places behind them.  The line is any object
// with rodada(fonte, destino), which makes those W steps; what it keeps
// between rounds is its own.  The same internal-linkage rule as
// blocos.hpp.
#pragma once

#include <cstddef>

#include "ordena/sistolica/blocos.hpp"

namespace bolha {
namespace {

// Streams a[0 .. n), padded with sentinels at both ends, through `linha`
// and writes back what it finishes.  The step that takes in a[s] finishes
// a[s - atraso]; atraso must be at least W, so that a round writes only
// places the line has already taken in.  Storage: two W-element bounce
// buffers for the ends.
template <class T, int W, class Linha>
[[gnu::always_inline]] inline void
percorre(T *a, std::ptrdiff_t n, std::ptrdiff_t atraso, Linha &linha) {
  T entra[W]{}; // near the ends: the stream's elements, padded
  T sai[W]{};   // near the ends: what the round finishes
  for (std::ptrdiff_t s = 0; s < n + atraso; s += W) {
    // Away from the ends a round reads and writes the array itself; near
    // them, through entra and sai, copied with bounds.  (One call of the
    // round for both keeps its unrolled body once in the code.)
    const bool dentro = s + W <= n && s >= atraso;
    const T *fonte = entra;
    T *destino = sai;
    if (dentro) {
      fonte = a + s;
      destino = a + (s - atraso);
    } else {
      const Vetor<T, W> proximos = carrega<T, W>(a, n, s);
      __builtin_memcpy(entra, &proximos, sizeof entra);
    }
    linha.rodada(fonte, destino);
    if (!dentro) {
      Vetor<T, W> feitos;
      __builtin_memcpy(&feitos, sai, sizeof feitos);
      guarda<T, W>(a, n, s - atraso, feitos);
    }
  }
}

} // namespace
} // namespace bolha
