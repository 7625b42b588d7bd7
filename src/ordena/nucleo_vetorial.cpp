// Built for the target's baseline: 4 lanes of 128 bits, which every
// x86-64 CPU (SSE2) and every AArch64 CPU (NEON) has.  The 16-bit twin: 8
// lanes, with SSE2's own 16-bit min and max (pminsw, pmaxsw), where its
// 32-bit ones take a compare and a blend.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::passos_vetorial(std::int32_t *array, std::int32_t tamanho,
                            std::int32_t passos) {
  na_linha<ComFila, LINHA_VETORIAL>(array, tamanho, passos);
}

void bolha::passos_curtos_vetorial(std::int16_t *array, std::int32_t tamanho,
                                   std::int32_t passos) {
  na_linha<ComFila, curta(LINHA_VETORIAL)>(array, tamanho, passos);
}
