// The scalar kernel, for any processor, and the last row of the table:
// it runs where no vector kernel does (contract: FazPassos, nucleos.hpp).
// No twin: with one lane, 16-bit elements would gain nothing.
//
// One pass at a time, as a carry streamed through the array: the carry
// starts as array[0]; each next element x meets it, min(carry, x) is
// written back one place lower and max(carry, x) goes on, and the last
// carry ends the array.
//
//   carry -> a[1] -> a[2] -> ... -> a[n-1] -> carry written at a[n-1]
//            min written back at a[j-1]
//
// Invariant: after pass p the array is the reference's after p passes:
// the carry is the greatest of a[0 .. j] at pair (j-1, j), as the
// reference's exchanges leave it, and equal elements are not exchanged.
//
// Cost: exactly n - 1 compare-exchanges a pass, (n - 1)^2 for the whole
// sort, as the reference.
#include "nucleos_lista.hpp"

namespace bolha {

// One pass at a time, as a carry streamed through the array; min and max
// instead of a branch, since random data would mispredict half of them.
void faz_passos_escalar(std::int32_t *array, std::int32_t tamanho,
                        std::int32_t passos) {
  for (std::int32_t passo = 0; passo < passos; ++passo) {
    std::int32_t carga = array[0];
    for (std::int32_t j = 1; j < tamanho; ++j) {
      const std::int32_t x = array[j];
      array[j - 1] = x < carga ? x : carga;
      carga = x < carga ? carga : x;
    }
    array[tamanho - 1] = carga;
  }
}

} // namespace bolha
