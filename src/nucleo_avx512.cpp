// Built with AVX-512F: 16 lanes, 12 vectors, 192 passes per sweep (the
// carries and stage inputs fill 24 of the 32 registers).
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::ordena_avx512(std::int32_t *array, std::int32_t tamanho) {
  ordena_sistolica<16, 12>(array, tamanho);
}
