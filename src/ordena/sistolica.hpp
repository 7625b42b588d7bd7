// Bubble sort as a systolic line of compare-exchange stages, several
// passes at once, written once for any vector width.
//
// One bubble pass is a stream: a carry starts with the first element, and
// each next element x meets it in the compare-exchange of the pair
// (j, j + 1): min(carry, x) is written back at j and max(carry, x) goes on
// as the carry.  Pass p + 1 may compare the pair (j, j + 1) as soon as
// pass p has moved past j + 1, so K passes run as a pipeline of K stages,
// each the carry of one pass, through which the elements flow.  Every
// stage makes every comparison of its pass, in the same order and with
// the same outcome, so the result is exactly that of K sequential passes.
//
// The K stages live in the lanes of M vectors of W lanes, and an element
// goes through them lane after lane, from the top lane down, each lane's
// vectors in order.  An element moves from vector v to vector v + 1 in the
// same lane, so a step costs one min and one max per vector, and one lane
// shift only where it wraps from the last vector to the first.
//
// Sentinels remove the start and the drain: the stream is preceded by
// the lane type's least values and followed by its greatest.  A pass over
// [least, x...] leaves the first element first and sorts the rest as it
// would have alone (the first comparison exchanges nothing, whatever x
// holds), and likewise the greatest at the end stays at the end, so data
// holding those very values come out the same.  A stage whose carry is
// the greatest lets every element through unchanged: that is how a sweep
// makes fewer than K passes when fewer are left.
//
// The lanes are 32-bit for any data, or 16-bit for data that span less
// than 2^16 once shifted into int16_t's range (ordena.cpp): twice the
// stages in the same registers, the same passes and exchanges.
//
// Cost: p passes in ceil(p / K) sweeps of at most n + 2K steps each; the
// whole sort is p = n - 1.  Does not allocate; each sweep's storage, on
// the stack and independent of n, is stated in its header.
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
inline void passos_sistolicos(typename Varredura::Elemento *a,
                              std::int32_t tamanho, std::int32_t passos) {
  constexpr std::ptrdiff_t K = std::ptrdiff_t{M} * Varredura::LANES;
  const std::ptrdiff_t n = tamanho;
  for (std::ptrdiff_t faltam = passos; faltam > 0;) {
    const std::ptrdiff_t agora = faltam < K ? faltam : K;
    varredura_ajustada<Varredura, M>(a, n, agora);
    faltam -= agora;
  }
}

// passos_sistolicos on a kernel's line with the sweep Varredura<T, lanes>:
// one call makes a kernel's entry, on LINHA_NAME, and its twin's, on
// LINHA_CURTA_NAME, from the same sweep.
template <template <class, int> class Varredura, Linha LINHA, class T>
inline void na_linha(T *a, std::int32_t tamanho, std::int32_t passos) {
  passos_sistolicos<Varredura<T, LINHA.lanes>, LINHA.vetores>(a, tamanho,
                                                              passos);
}

} // namespace
} // namespace bolha
