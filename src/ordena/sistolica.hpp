// Bubble sort as a systolic line of compare-exchange stages, several
// passes at once, written once for any vector width.
//
// Contract: faz_passos_sistolicos(a, n, p), 0 <= p <= n - 1, leaves a[0 .. n)
// as p passes of the bubble sort of referencia.hpp leave it, each pass
// over every neighbouring pair from the front, with the same comparisons
// in the same order and the same exchanges.  It allocates nothing: each
// sweep's storage, on the stack and independent of n, is stated in its
// header.
//
// Invariant.  One bubble pass is a stream: a carry starts with the first
// element, and each next element x meets it in the compare-exchange of
// the pair (j, j + 1), which passes min(carry, x) on, to be written at j,
// and keeps max(carry, x) as the carry; after the last element the carry
// is written at n - 1.  What pass k writes, in order, is the array after
// pass k, and pass k + 1 may compare the pair (j, j + 1) as soon as pass
// k has written j + 1.  So a sweep runs K passes as a pipeline of K
// stages: stage k holds the carry of the sweep's pass k + 1, takes in, in
// order, what stage k - 1 passed on, keeps the max and passes the min on
// to stage k + 1.  Every stage makes every comparison of its pass, in the
// same order and with the same outcome, so what leaves the last stage is
// the array after K more passes:
//
//   a[s] -> [stage 0] -min-> [stage 1] -min-> ... [stage K-1] -min-> out
//            max kept         max kept              max kept
//
// (out: a[s - atraso], sistolica/percorre.hpp.)
//
// The K stages live in the lanes of M vectors of W lanes, K = M * W, so
// one min and one max of a vector are W compare-exchanges, each lane's on
// the element its own stage holds.  An element meets them lane after
// lane, from the top lane down, each lane's vectors in order (stages
// numbered here in the order an element meets them):
//
//              vector 0        vector 1           vector M-1
//   lane W-1   stage 0      -> stage 1   -> ... -> stage M-1   --+
//   lane W-2   stage M      -> stage M+1 -> ... -> stage 2M-1  <-+ one lane
//     ...                                                       down
//   lane 0     stage (W-1)M -> ...       -> ... -> stage WM-1  -> finished
//
// It moves from vector v to vector v + 1 in the same lane, and from the
// last vector to the first one lane down, the one lane shift of a step.
// How many vectors it crosses in one step is the sweep's: one (SemFila,
// sistolica/sem_fila.hpp) or a group of them (EmOnda, em_onda.hpp).
//
// Sentinels remove the start and the drain: the stream is preceded by
// the lane type's least values and followed by its greatest.  A pass over
// [least, x...] leaves the first element first and sorts the rest as it
// would have alone (the first comparison exchanges nothing, whatever x
// holds), and likewise the greatest at the end stays at the end, so data
// holding those very values come out the same.  A stage whose carry is
// the greatest lets every element through unchanged: that is how a sweep
// makes fewer than K passes when fewer are left (sistolica/cargas.hpp).
//
// The lanes are 32-bit for any data, or 16-bit for data that span less
// than 2^16 once shifted into int16_t's range (ordena.cpp): twice the
// stages in the same registers, the same passes and exchanges.
//
// Cost.  p passes take ceil(p / K) sweeps.  Each but the last makes K
// passes on all M vectors; the last, of the r passes left, runs on the
// shortest line of 1, M / 4, M / 2 or M vectors (M' of them) that holds
// r stages (varredura_ajustada).  A sweep of r passes on M' vectors takes
// n + D + r steps, rounded up to a multiple of W: D steps from an
// element's coming in to its leaving the last stage, M' * W for SemFila
// and W * (W + G - 1) for EmOnda on G groups, and one for each working
// stage, which puts a least value before the stream it passes on.  For
// SemFila that is at most n + 2K; for EmOnda it can be more: AVX2's
// 16-bit twin, 16 lanes on 12 vectors in 3 groups, sweeps
// n + 16 * 18 + 192 = n + 480 steps, where 2K is 384.
// Each step is M' mins and M' maxes (M' * W compare-exchanges of lanes),
// one lane shift, one element read and one written.  So a sweep makes
// M' * W * (n + D + r) compare-exchanges where its passes make r * (n - 1);
// the others meet sentinels or idle stages and change nothing.  The whole
// sort is p = n - 1.
//
// The pieces, one header each, all under the internal-linkage rule stated
// in sistolica/blocos.hpp (each is compiled once per instruction set):
//   sistolica/blocos.hpp    the vector type and its building blocks
//   sistolica/cargas.hpp    the carries a sweep starts with
//   sistolica/percorre.hpp  the walk of a sweep over the array
//   sistolica/sem_fila.hpp  SemFila, a stage's mins and maxes independent
//   sistolica/em_onda.hpp   EmOnda, in groups, for sets with 16 registers
//   this header             the line that drives a sweep over the array
#pragma once

#include <cstddef>
#include <cstdint>

#include "ordena/nucleos.hpp"
#include "ordena/sistolica/em_onda.hpp"
#include "ordena/sistolica/sem_fila.hpp"

namespace bolha {
namespace {

// One sweep of `passos` passes on the shortest line that makes them: one
// vector, a quarter, a half or all M vectors, so the last sweep of a
// small array does not pay for idle stages.
template <class Varredura, int M>
inline void varredura_ajustada(typename Varredura::Elemento *a,
                               std::ptrdiff_t n, std::ptrdiff_t passos) {
  constexpr std::ptrdiff_t W = Varredura::LANES;
  constexpr int METADE = vetores_da_fracao(M, 2);
  constexpr int QUARTO = vetores_da_fracao(M, 4);
  if (passos <= W)
    Varredura::template varre<1>(a, n, passos);
  else if (passos <= QUARTO * W)
    Varredura::template varre<QUARTO>(a, n, passos);
  else if (passos <= METADE * W)
    Varredura::template varre<METADE>(a, n, passos);
  else
    Varredura::template varre<M>(a, n, passos);
}

// The first `passos` bubble passes over a[0 .. tamanho), M * W at a time on
// a line of M vectors; the whole sort is passos = tamanho - 1.
template <class Varredura, int M>
inline void faz_passos_sistolicos(typename Varredura::Elemento *a,
                                  std::int32_t tamanho, std::int32_t passos) {
  constexpr std::ptrdiff_t K = std::ptrdiff_t{M} * Varredura::LANES;
  const std::ptrdiff_t n = tamanho;
  for (std::ptrdiff_t faltam = passos; faltam > 0;) {
    const std::ptrdiff_t agora = faltam < K ? faltam : K;
    varredura_ajustada<Varredura, M>(a, n, agora);
    faltam -= agora;
  }
}

// faz_passos_sistolicos on a kernel's line with the sweep Varredura<T, lanes>:
// one call makes a kernel's entry, on LINHA_NAME, and its twin's, on
// LINHA_CURTA_NAME, from the same sweep.
template <template <class, int> class Varredura, Linha LINHA, class T>
inline void na_linha(T *a, std::int32_t tamanho, std::int32_t passos) {
  faz_passos_sistolicos<Varredura<T, LINHA.lanes>, LINHA.vetores>(a, tamanho,
                                                                  passos);
}

} // namespace
} // namespace bolha
