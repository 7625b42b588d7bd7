// Plain code for any processor: one pass at a time.
#include "nucleos.hpp"

namespace bolha {

// One pass at a time, as a carry streamed through the array; min and max
// instead of a branch, since random data would mispredict half of them.
void passos_escalar(std::int32_t *array, std::int32_t tamanho,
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
