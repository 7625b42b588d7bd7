// Built with AVX2: 8 lanes, 6 vectors, 48 passes per sweep (16 registers
// hold the carries, the stage inputs and the queue).
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::ordena_avx2(std::int32_t *array, std::int32_t tamanho) {
  ordena_sistolica<8, 6>(array, tamanho);
}
