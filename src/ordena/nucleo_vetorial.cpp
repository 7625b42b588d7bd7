// Built for the target's baseline: 4 lanes of 128 bits, which every
// x86-64 CPU (SSE2) and every AArch64 CPU (NEON) has, on SemFila.  The
// 16-bit twin: 8 lanes, with SSE2's own 16-bit min and max (pminsw,
// pmaxsw), where its 32-bit ones take a compare and a blend; on EmOnda,
// which ran at 52 to 63 % of the ceiling on a Zen 5 in groups of 3 where
// SemFila ran at 52 to 53 % and groups of 2 at 50 to 54 %.  EmOnda needs
// a register a stage, not SemFila's two, so on x86-64 the twin has a line
// of its own, 12 vectors in two groups of 6: its fixed work a step (the
// shift, the element finished, the next one) then weighs on 24 mins and
// maxes, not 12, and on an AMD Zen 3 that ran 8 % faster than 6 vectors
// in groups of 3, in issue-bound code (doc/desempenho.md), and as fast as
// 12 in groups of 4.  AArch64's line of 8 keeps its groups of 3.
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
constexpr int POR_GRUPO = bolha::LINHA_CURTA_VETORIAL.vetores >= 12
                              ? bolha::LINHA_CURTA_VETORIAL.vetores / 2
                              : 3;
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, POR_GRUPO>;
} // namespace

void bolha::passos_vetorial(std::int32_t *array, std::int32_t tamanho,
                            std::int32_t passos) {
  na_linha<SemFila, LINHA_VETORIAL>(array, tamanho, passos);
}

void bolha::passos_curtos_vetorial(std::int16_t *array, std::int32_t tamanho,
                                   std::int32_t passos) {
  na_linha<EmGrupos, LINHA_CURTA_VETORIAL>(array, tamanho, passos);
}
