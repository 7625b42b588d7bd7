// The sweep for instruction sets that shift lanes across two whole
// vectors in one instruction (AVX-512's vpermt2d, NEON's ext), and for
// SSE2's baseline on 32-bit lanes, where its few shuffles weigh little
// beside its min and max.
//
// Contract: SemFila<T, W>::varre<M>(a, n, passos) makes `passos`
// (1 <= passos <= M * W) bubble passes over a[0 .. n) on a line of M
// vectors of W lanes (sistolica.hpp).
//
// Invariant: an element moves from vector v to vector v + 1 in the same
// lane, one vector a step, so every stage of a step works on what the
// stage before it passed on a step ago (entrada_[v] holds vector v - 1's
// output of the step before): each stage still sees its predecessor's
// stream in order, and the step's 2M mins and maxes are all independent,
// which lets the processor keep its pipes full, where a chain of them,
// each stage's output the next one's input in the same step, would not
// (bench/teto.cpp measures that chain).  The elements go down the lanes:
// at the end of a step the last vector's output moves one lane down, its
// lane 0, which has gone through every stage, is written straight to its
// place, and the next element of the stream comes in at the top lane;
// that one shuffle is the input of vector 0.  No queue of elements is
// kept: each step reads one element and writes one.
//
//   step t:   entrada_[0]   entrada_[1]        entrada_[M-1]
//                 |              |                   |
//               troca          troca      ...      troca       max kept
//             carga_[0]      carga_[1]          carga_[M-1]    in carga_
//                 | min          | min               | min
//   step t+1:  entrada_[1]   entrada_[2]    desce_um(min, a[s]) -> entrada_[0]
//                                           its lane 0 -> a[s - atraso]
//
// Cost of a sweep of M vectors over n elements: n + M * W + passos
// steps, rounded up to a multiple of W, so at most n + 2 * M * W
// (AVX-512: 16 lanes, 12 vectors, n + 384; its 16-bit twin, 32 lanes,
// n + 768 before the rounding); each step M mins, M maxes, one lane
// shift with the next element (desce_um: a load and one or two shuffles,
// blocos.hpp) and a store of one element.  Registers: two vectors a
// stage, its carry and its input, so M is at most about half the
// register file.  Storage, on the stack: the M carries, the M stage
// inputs and percorre's bounce buffers.  The same internal-linkage rule
// as blocos.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ordena/sistolica/blocos.hpp"
#include "ordena/sistolica/cargas.hpp"
#include "ordena/sistolica/percorre.hpp"

namespace bolha {
namespace {

template <class T, int W> struct SemFila {
  using Elemento = T;
  static constexpr int LANES = W;

  // The line of M vectors and its state between steps.
  template <int M> class Estagios {
  public:
    static_assert(M >= 1 && W >= 2);

    // Steps from taking an element in to finishing it, less the passes:
    // it meets stage 0 a step after it comes in and leaves the last of
    // the M * W stages at the step after that many; after `passos`
    // working stages its place in the array is `passos` lower.
    static constexpr std::ptrdiff_t TRAVESSIA = std::ptrdiff_t{M} * W;

    // A line that makes `passos` of its M * W passes.
    explicit Estagios(std::ptrdiff_t passos) {
      prepara_cargas<T, W, M>(carga_, passos);
      for (int v = 0; v < M; ++v)
        entrada_[v] = todos<T, W>(menos_infinito<T>);
    }

    // W steps: takes in fonte[0 .. W) and writes the W elements they
    // finish to destino[0 .. W).
    [[gnu::always_inline]] void rodada(const T *fonte, T *destino) {
#pragma GCC unroll 64
      for (int e = 0; e < W; ++e)
        etapa(fonte + e, destino + e);
    }

  private:
    // One step: every stage takes what the stage before gave a step ago;
    // the last one's output moves one lane down, its lane 0 finished and
    // *proximo coming in at the top, and that is stage 0's next input.
    // (*proximo read after the store, as in EmOnda.)
    [[gnu::always_inline]] void etapa(const T *proximo, T *feito) {
      Vetor<T, W> saida[M];
#pragma GCC unroll 64
      for (int v = 0; v < M; ++v) {
        saida[v] = troca<T, W>(carga_[v], entrada_[v]);
      }
#pragma GCC unroll 64
      for (int v = M - 1; v > 0; --v)
        entrada_[v] = saida[v - 1];
      const Vetor<T, W> ultima = saida[M - 1];
      // Lane 0 alone: a plain store of one element.
      __builtin_memcpy(feito, &ultima, sizeof *feito);
      entrada_[0] = desce_um<T, W>(ultima, *proximo);
    }

    Vetor<T, W> carga_[M];   // the carry of each stage
    Vetor<T, W> entrada_[M]; // what each stage takes in at the next step
  };

  // Makes `passos` (1 <= passos <= M * W) bubble passes over a[0 .. n).
  // Never inlined, so that the sweep's loop has the registers to itself:
  // inlined into the line's loop, GCC 12 spilled carries in it.
  template <int M>
  [[gnu::noinline]] static void varre(T *a, std::ptrdiff_t n,
                                      std::ptrdiff_t passos) {
    Estagios<M> estagios(passos);
    // The step that takes in a[s] finishes a[s - atraso], at least W
    // places behind, as percorre needs.
    percorre<T, W>(a, n, Estagios<M>::TRAVESSIA + passos, estagios);
  }
};

} // namespace
} // namespace bolha
