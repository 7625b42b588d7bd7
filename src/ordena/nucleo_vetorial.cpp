// Built for the target's baseline: 4 lanes of 128 bits, which every
// x86-64 CPU (SSE2) and every AArch64 CPU (NEON) has, on SemFila.  The
// 16-bit twin: 8 lanes, with SSE2's own 16-bit min and max (pminsw,
// pmaxsw), where its 32-bit ones take a compare and a blend; on EmOnda in
// groups of 3, which ran here at 52 to 63 % of the ceiling in three
// rounds where SemFila ran at 52 to 53 % and groups of 2 at 50 to 54 %.
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, 3>;
}

void bolha::passos_vetorial(std::int32_t *array, std::int32_t tamanho,
                            std::int32_t passos) {
  na_linha<SemFila, LINHA_VETORIAL>(array, tamanho, passos);
}

void bolha::passos_curtos_vetorial(std::int16_t *array, std::int32_t tamanho,
                                   std::int32_t passos) {
  na_linha<EmGrupos, curta(LINHA_VETORIAL)>(array, tamanho, passos);
}
