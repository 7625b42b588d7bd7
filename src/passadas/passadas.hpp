// The steps of the basic bubble sort on one input, for the page's view
// of the passes: any point of the sort, comparison by comparison, made
// again from the input by the reference the kernels are checked against
// (src/ordena/referencia.hpp), so that nothing but the input is kept.
//
// A point is `passadas` whole passes and then `comparacoes` comparisons of
// the next one, 0 <= comparacoes < tamanho - 1, or the end of the sort
// (passadas == tamanho - 1, comparacoes == 0).  Counts are of the basic
// sort: (tamanho - 1) comparisons a pass, whatever the data.
#pragma once

#include <cstdint>

namespace bolha {

// The last comparison made before a point: its pair (j, j + 1), or
// par == -1 at the start, and whether it exchanged them.
struct Comparacao {
  std::int32_t par;
  bool trocou;
};

// How a point was reached: the comparison that led there, and how many
// comparisons of the whole passes before it the reference made itself:
// all of them, or none where the kernel made those passes.
struct Ponto {
  Comparacao ultima;
  std::int64_t pela_referencia;
};

// Puts in atual[0 .. tamanho) the input after the point (passadas,
// comparacoes) and returns how it got there.  Whole passes are the
// reference's up to 10^6 compare-exchanges, where they cost little, and
// beyond it the program's chosen kernel's (which makes the same passes,
// faster); the comparisons of the last, partial pass are always the
// reference's, watched through its ordering.  `entrada` and `atual` do
// not overlap.
Ponto vai_a(const std::int32_t *entrada, std::int32_t *atual,
            std::int32_t tamanho, std::int32_t passadas,
            std::int32_t comparacoes);

// The inversions of array[0 .. tamanho): pairs i < j with array[i] >
// array[j], which is how many exchanges the sort makes on it.  By merge
// sort, in rascunho[0 .. 2 * tamanho), O(n log n); array is unchanged.
std::int64_t inversoes(const std::int32_t *array, std::int32_t tamanho,
                       std::int32_t *rascunho);

} // namespace bolha
