/*
 * Hands the sort to the kernel chosen once for this CPU.
 */
#include "ordena.hpp"

#include "nucleos.hpp"

namespace bolha {

void ordena_array(std::int32_t *array, std::int32_t tamanho) {
  nucleo_escolhido().ordena(array, tamanho);
}

} // namespace bolha
