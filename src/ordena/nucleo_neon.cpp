// The NEON kernel for 32-bit ARM, whose baseline (Debian's armhf, and
// armel's ARMv5TE) lacks NEON, and its 16-bit twin (contract and cost
// terms: nucleos_lista.hpp).  Built with NEON (src/ordena/CMakeLists.txt
// gives armel the soft-float calling convention it links with).
//
// The sweep: SemFila (sistolica/sem_fila.hpp), NEON's ext shifting the
// stream a lane a step in one instruction; 6 vectors, as many as its 16
// quadword registers carry with the temporaries, as on x86-64.
//
//   stream -> lane 3: v0 -> ... -> v5 -+
//             lane 2: v0 -> ...        | one lane down a step
//             lane 1: ...              |
//             lane 0: v0 -> ... -> v5 -+-> finished, to its place
//
// Invariant: stage l * 6 + v is the carry of one pass and meets the
// elements in that pass's order (sistolica.hpp).
//
// Cost: 4 lanes, K = 24 passes a sweep, T = 24; a sweep is at most n + 48
// steps of 6 mins, 6 maxes and one ext.  The twin: 8 lanes, K = 48,
// T = 48, at most n + 96 steps.
#include "nucleos_lista.hpp"
#include "sistolica.hpp"

void bolha::faz_passos_neon(std::int32_t *array, std::int32_t tamanho,
                            std::int32_t passos) {
  na_linha<SemFila, LINHA_NEON>(array, tamanho, passos);
}

void bolha::faz_passos_curtos_neon(std::int16_t *array, std::int32_t tamanho,
                                   std::int32_t passos) {
  na_linha<SemFila, LINHA_CURTA_NEON>(array, tamanho, passos);
}
