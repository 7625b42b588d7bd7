// The sweep for instruction sets that shift lanes across two whole
// vectors in one instruction (AVX-512's vpermt2d, NEON's ext), and for
// SSE2's baseline on 32-bit lanes, where its few shuffles weigh little
// beside its min and max.
//
// An element moves from vector v to vector v + 1 in the same lane, one
// vector a step, so every stage of a step works on what the stage before
// it gave a step ago: the step's 2M mins and maxes are all independent,
// which lets the processor keep its pipes full (a chain of them, each
// stage's output the next one's input in the same step, ran at about four
// fifths of the rate on the Zen 5 measured: bench/teto.cpp's chain).  The
// elements go down the lanes: at the end of a step the last vector's output
// moves one lane down, its lane 0, which has gone through every stage, is
// written straight to its place, and the next element of the stream comes in at
// the top lane; that one shuffle is the input of vector 0.  No queue of
// elements is kept: each step reads one element and writes one.
//
// Cost of a sweep of M vectors over n elements: n + M * W + passos steps,
// each M mins, M maxes and one two-source shuffle.  Storage, on the
// stack: the M carries, the M stage inputs and two W-element bounce
// buffers for the array's ends.  The same internal-linkage rule as
// blocos.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ordena/sistolica/blocos.hpp"
#include "ordena/sistolica/cargas.hpp"

namespace bolha {
namespace {

template <class T, int W> struct SemFila {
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
    T entra[W]{}; // near the ends: the stream's elements, padded
    T sai[W]{};   // near the ends: what the steps finish
    for (std::ptrdiff_t s = 0; s < n + atraso; s += W) {
      // Away from the ends W steps read and write the array itself; near
      // them, through entra and sai, copied with bounds.  (One body for
      // both keeps the unrolled steps once in the code.)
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
        // Lane 0 alone: a plain store of one element.  By the invariant,
        // writes land at least K places behind the reads, on elements the
        // line has already taken in.
        __builtin_memcpy(destino + etapa, &ultima, sizeof(T));
        entrada[0] = desce_um<T, W>(ultima, fonte[etapa]);
      }
      if (!dentro) {
        Vetor<T, W> feitos;
        __builtin_memcpy(&feitos, sai, sizeof feitos);
        guarda<T, W>(a, n, s - atraso, feitos);
      }
    }
  }
};

} // namespace
} // namespace bolha
