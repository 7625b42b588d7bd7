// The walk of a sweep over the array, the same for every line: rounds of
// W steps, each taking in the next W elements of the stream and writing
// the W it finishes `atraso` places behind them.  The line is any object
// with rodada(fonte, destino), which makes those W steps; what it keeps
// between rounds is its own.  The same internal-linkage rule as
// blocos.hpp.
//
// Invariant: the step that takes in a[s] writes a[s - atraso], and
// atraso >= W, so a round writes only places the line has already read:
//
//   a:  | finished, written |  in the line  | not yet read |
//       0          s - atraso               s              n
//
// Cost: ceil((n + atraso) / W) rounds; all but at most
// 2 * ceil(atraso / W) + 1 of them, those whose reads and writes both fall
// on the array, run on the array itself; the others, at the start and
// the drain, go through two W-element bounce buffers.
#pragma once

#include <cstddef>

#include "ordena/sistolica/blocos.hpp"

namespace bolha {
namespace {

// One round near the ends of the array, through the bounce buffers:
// the round takes in a[s .. s + W), sentinels past the end, and what it
// finishes goes to a[s - atraso ..), only where that falls on the array.
template <class T, int W, class Estagios>
[[gnu::always_inline]] inline void
na_borda(T *a, std::ptrdiff_t n, std::ptrdiff_t s, std::ptrdiff_t atraso,
         Estagios &estagios) {
  T entra[W];
  T sai[W];
  const Vetor<T, W> proximos = carrega<T, W>(a, n, s);
  __builtin_memcpy(entra, &proximos, sizeof entra);
  estagios.rodada(entra, sai);
  Vetor<T, W> feitos;
  __builtin_memcpy(&feitos, sai, sizeof feitos);
  guarda<T, W>(a, n, s - atraso, feitos);
}

// Streams a[0 .. n), padded with sentinels at both ends, through `estagios`
// and writes back what it finishes.  The step that takes in a[s] finishes
// a[s - atraso]; atraso must be at least W, so that a round writes only
// places the line has already taken in.  Storage: two W-element bounce
// buffers for the ends.
//
// The rounds whose reads and writes both fall on the array are one run
// in the middle, so they get a loop of their own that reads and writes
// the array itself, with a single bound; the start and the drain go
// through the bounce buffers.  (The middle's loop is the one that counts:
// a test of both bounds in every round costs each step instructions, in
// a loop where the processor's issue width is the limit.  The start and
// the drain share one call of the round, so its unrolled body is in the
// code twice, not three times.)
template <class T, int W, class Estagios>
[[gnu::always_inline]] inline void
percorre(T *a, std::ptrdiff_t n, std::ptrdiff_t atraso, Estagios &estagios) {
  for (std::ptrdiff_t s = 0; s < n + atraso;) {
    if (s >= atraso && s + W <= n) {
      for (; s + W <= n; s += W)
        estagios.rodada(a + s, a + (s - atraso));
    } else {
      na_borda<T, W>(a, n, s, atraso, estagios);
      s += W;
    }
  }
}

} // namespace
} // namespace bolha
