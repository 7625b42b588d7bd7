// The program's sort.
#pragma once

#include <cstdint>

namespace bolha {

// Puts array[0..tamanho) in ascending order in place, with the basic
// bubble sort: tamanho - 1 passes, each comparing every neighbouring pair
// from the front, with the same exchanges as the reference
// (referencia.hpp), made by the kernel this CPU runs fastest
// (nucleos.hpp).  Does nothing when tamanho <= 1; touches no element past
// tamanho; allocates nothing.
void ordena_array(std::int32_t *array, std::int32_t tamanho);

} // namespace bolha
