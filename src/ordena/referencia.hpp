// The basic bubble sort, in place: the reference every kernel is checked
// against, pass by pass.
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

// The reference: the first `passos` passes (0 <= passos <= tamanho - 1)
// over any strict ordering `menor`, where element j is "the greater" when
// menor(array[j + 1], array[j]).  The program does not run it: its kernels
// are checked against it pass by pass, and it lets a test watch every
// comparison.
template <class T, class Menor = std::less<>>
void ordena_referencia(T *array, std::int32_t tamanho, std::int32_t passos,
                       Menor menor = {}) {
  for (std::int32_t passo = 0; passo < passos; ++passo) {
    // tamanho: quantos números; passos: quantas passadas;
    // menor(a, b): se a vem antes de b (aqui, a < b)
    for (std::int32_t j = 0; j < tamanho - 1; ++j) {
      if (menor(array[j + 1], array[j]))
        std::swap(array[j], array[j + 1]);
    }
  }
}

// The passes of the whole sort: tamanho - 1, and none for a count of 1
// or less (where tamanho - 1 could also overflow).
constexpr std::int32_t todos_os_passos(std::int32_t tamanho) {
  return tamanho > 1 ? tamanho - 1 : 0;
}

// The whole reference sort.
template <class T> void ordena_referencia(T *array, std::int32_t tamanho) {
  ordena_referencia(array, tamanho, todos_os_passos(tamanho));
}

} // namespace bolha
