// Built with AVX-512F: 16 lanes, 8 vectors, 128 passes per sweep.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::ordena_avx512(std::int32_t *array, std::int32_t tamanho) {
  ordena_sistolica<16, 12>(array, tamanho);
}
