// The basic bubble sort, in place.
//
// tamanho - 1 passes; every pass compares each neighbouring pair from the
// front, (0,1), (1,2), ... (tamanho-2, tamanho-1), and exchanges the pair
// when the first is the greater.  No pass is skipped and no sweep is
// shortened, so exactly (tamanho - 1)^2 comparisons are made whatever the
// data.  Equal neighbours are never exchanged: the sort is stable.
//
// Touches array[0..tamanho) only; does nothing when tamanho <= 1.  Does
// not allocate: its only storage is two counters and one temporary.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace bolha {

// The sort over any strict ordering `menor`: element j is "the greater"
// when menor(array[j + 1], array[j]).  It is the reference the fast sort
// is checked against, and it lets a test watch every comparison.
template <class T, class Menor = std::less<>>
void ordena_array(T *array, std::int32_t tamanho, Menor menor = {}) {
  for (std::int32_t passo = 1; passo < tamanho; ++passo) {
    for (std::int32_t j = 0; j < tamanho - 1; ++j) {
      if (menor(array[j + 1], array[j]))
        std::swap(array[j], array[j + 1]);
    }
  }
}

// The program's sort: signed 32-bit elements in ascending order.
void ordena_array(std::int32_t *array, std::int32_t tamanho);

} // namespace bolha
