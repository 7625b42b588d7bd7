// Built with AVX-512F: 16 lanes, 12 vectors, 192 passes per sweep on
// SemFila (the carries and stage inputs fill 24 of the 32 registers; 10
// to 14 vectors ran within 4 % here).  Its two-source shuffle, vpermt2d,
// shifts the stream a lane a step.  The 16-bit twin, with AVX-512BW: 32
// lanes on the same line.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::passos_avx512(std::int32_t *array, std::int32_t tamanho,
                          std::int32_t passos) {
  na_linha<SemFila, LINHA_AVX512>(array, tamanho, passos);
}

void bolha::passos_curtos_avx512(std::int16_t *array, std::int32_t tamanho,
                                 std::int32_t passos) {
  na_linha<SemFila, LINHA_CURTA_AVX512>(array, tamanho, passos);
}
