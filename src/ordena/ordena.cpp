#include "ordena.hpp"

#include "nucleos.hpp"
#include "referencia.hpp"

namespace bolha {

void ordena_array(std::int32_t *array, std::int32_t tamanho) {
  nucleo_escolhido().passos(array, tamanho, todos_os_passos(tamanho));
}

} // namespace bolha
