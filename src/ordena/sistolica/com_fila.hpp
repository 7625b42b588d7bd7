// The sweep for instruction sets that shuffle across two whole vectors in
// one instruction (AVX-512, NEON, and SSE2's baseline, where nothing else
// is to be had): the stream moves a vector a step, with a queue and two
// two-source shuffles a step.
//
// Cost of a sweep of M vectors over n elements: n + M * W + passos steps,
// each M mins, M maxes and two shuffles.  Storage, on the stack: the M
// carries, the M stage inputs and the queue, 2M + 1 vectors.  The same
// internal-linkage rule as blocos.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ordena/sistolica/blocos.hpp"
#include "ordena/sistolica/cargas.hpp"

namespace bolha {
namespace {

template <class T, int W> struct ComFila {
  using Elemento = T;
  static constexpr int LANES = W;

  // Makes `passos` (1 <= passos <= M * W) bubble passes over a[0 .. n).
  // Never inlined, so that the sweep's loop has the registers to itself:
  // inlined into the line's loop, GCC 12 spilled carries in it.
  template <int M>
  [[gnu::noinline]] static void varre(T *a, std::ptrdiff_t n,
                                      std::ptrdiff_t passos) {
    static_assert(M >= 1 && W >= 2);
    constexpr int K = M * W;
    Vetor<T, W> carga[M];   // the carry of each stage
    Vetor<T, W> entrada[M]; // what each stage takes in at this step
    prepara_cargas<T, W, M>(carga, passos);
    for (int v = 0; v < M; ++v)
      entrada[v] = todos<T, W>(menos_infinito<T>);

    // Invariant: the step that takes in a[s] finishes a[s - atraso].  The
    // element taken in at step s meets stage 0 at step s + 1 and leaves
    // the last stage at step s + K; after `passos` working stages its
    // place in the array is `passos` lower.
    const std::ptrdiff_t atraso = K + passos;
    for (std::ptrdiff_t s = 0; s < n + atraso; s += W) {
      // Lane W-1 holds the next element to take in; each step shifts the
      // lanes up and drops the finished element into lane 0, so after W
      // steps the vector holds W finished elements, last first.
      Vetor<T, W> fila = invertido<T, W>(carrega<T, W>(a, n, s));
#pragma GCC unroll 64
      for (int etapa = 0; etapa < W; ++etapa) {
        Vetor<T, W> saida[M];
#pragma GCC unroll 64
        for (int v = 0; v < M; ++v) {
          saida[v] = menor<T, W>(carga[v], entrada[v]);
          carga[v] = maior<T, W>(carga[v], entrada[v]);
        }
#pragma GCC unroll 64
        for (int v = M - 1; v > 0; --v)
          entrada[v] = saida[v - 1];
        const Vetor<T, W> ultima = saida[M - 1];
        entrada[0] = sobe_um<T, W>(ultima, fila);
        fila = sobe_um<T, W>(fila, ultima);
      }
      // By the invariant, writes land at least K places behind the reads,
      // on elements the line has already taken in.
      guarda<T, W>(a, n, s - atraso, invertido<T, W>(fila));
    }
  }
};

} // namespace
} // namespace bolha
