// Built with AVX-512F: 16 lanes, 12 vectors, 192 passes per sweep (the
// carries and stage inputs fill 24 of the 32 registers).  Its two-source
// shuffle moves the stream a vector a step.  The 16-bit twin, with
// AVX-512BW: 32 lanes on the same line.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::passos_avx512(std::int32_t *array, std::int32_t tamanho,
                          std::int32_t passos) {
  na_linha<ComFila, LINHA_AVX512>(array, tamanho, passos);
}

void bolha::passos_curtos_avx512(std::int16_t *array, std::int32_t tamanho,
                                 std::int32_t passos) {
  na_linha<ComFila, curta(LINHA_AVX512)>(array, tamanho, passos);
}
