#include "ordena.hpp"

namespace bolha {

void ordena_array(std::int32_t *array, std::int32_t tamanho) {
  ordena_array(array, tamanho, std::less<>{});
}

} // namespace bolha
