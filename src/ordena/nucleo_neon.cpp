// Built with NEON for 32-bit ARM, whose baseline (Debian's armhf) lacks
// it: 4 lanes, and 6 vectors, as many as its 16 quadword registers carry
// with the temporaries, as on x86-64, on SemFila.  The 16-bit twin: 8
// lanes on the same line.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::passos_neon(std::int32_t *array, std::int32_t tamanho,
                        std::int32_t passos) {
  na_linha<SemFila, LINHA_NEON>(array, tamanho, passos);
}

void bolha::passos_curtos_neon(std::int16_t *array, std::int32_t tamanho,
                               std::int32_t passos) {
  na_linha<SemFila, LINHA_CURTA_NEON>(array, tamanho, passos);
}
