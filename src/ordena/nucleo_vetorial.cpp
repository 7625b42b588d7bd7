// The kernel of the target's baseline vectors, 4 lanes of 128 bits, which
// every x86-64 CPU (SSE2), every AArch64 CPU (NEON) and WebAssembly's SIMD
// have, and its 16-bit twin (contract and cost terms: nucleos_lista.hpp).
// Built for the baseline: no option of its own.
//
// The sweep: SemFila (sistolica/sem_fila.hpp) for 32-bit lanes, where
// SSE2's few shuffles weigh little beside its compare-and-blend min and
// max.  The twin has SSE2's own 16-bit min and max (pminsw, pmaxsw) and
// runs on EmOnda (sistolica/em_onda.hpp), faster there than SemFila.
// EmOnda needs a register a stage, not SemFila's two, so where 16
// registers are all there is the twin has a line of its own, 12 vectors
// in two groups of 6: its fixed work a step (the shift, the element
// finished, the next one) is then shared by 24 mins and maxes, not 12.
// AArch64's 32 registers carry 8 vectors for both, and the twin keeps
// groups of 3 there (nucleos_lista.hpp has the lines).
//
//   32-bit: stream -> lane 3: v0 -> ... -> v5 -+ one lane down a step
//                     ...                      |
//                     lane 0: v0 -> ... -> v5 -+-> finished
//   16-bit (x86-64): x --[v0 .. v5]--+--[v6 .. v11]--> one lane down,
//                    into the waiting line: x again W steps later
//
// Invariant: stage l * M + v is the carry of one pass and meets the
// elements in that pass's order (sistolica.hpp).
//
// Cost on x86-64 and WebAssembly: K = 24 passes a sweep, T = 24, at most
// n + 48 steps of 6 mins, 6 maxes and one shuffle; the twin, 8 lanes,
// K = 96, T = 72, at most n + 168 steps.  On AArch64: K = 32, T = 32,
// n + 64 steps of 8; the twin K = 64, T = 80, n + 144 steps.
#include "nucleos_lista.hpp"
#include "sistolica.hpp"

namespace {
constexpr int POR_GRUPO = bolha::LINHA_CURTA_VETORIAL.vetores >= 12
                              ? bolha::LINHA_CURTA_VETORIAL.vetores / 2
                              : 3;
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, POR_GRUPO>;
} // namespace

void bolha::faz_passos_vetorial(std::int32_t *array, std::int32_t tamanho,
                                std::int32_t passos) {
  na_linha<SemFila, LINHA_VETORIAL>(array, tamanho, passos);
}

void bolha::faz_passos_curtos_vetorial(std::int16_t *array,
                                       std::int32_t tamanho,
                                       std::int32_t passos) {
  na_linha<EmGrupos, LINHA_CURTA_VETORIAL>(array, tamanho, passos);
}
