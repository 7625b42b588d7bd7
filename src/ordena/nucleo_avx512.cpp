// The AVX-512 kernel and its 16-bit twin (contract and cost terms:
// nucleos_lista.hpp).  Built with AVX-512F and AVX-512BW, the whole file:
// the twin's 16-bit min, max and shuffles need BW, so a CPU with AVX-512F
// alone (Knights Landing) takes the AVX2 kernel and its twin rather than
// this kernel without its twin.
//
// The sweep: SemFila (sistolica/sem_fila.hpp), whose stages are all
// independent within a step; AVX-512's two-source shuffle, vpermt2d,
// shifts the stream a lane a step in one instruction.  12 vectors: their
// carries and stage inputs take 24 of the 32 registers, and the line is
// long with nothing spilled.
//
//   stream -> lane 15: v0 -> v1 -> ... -> v11 -+
//             lane 14: v0 -> ...               | one lane down a step
//             ...                              |
//             lane 0:  v0 -> ... -> v11 -------+-> finished, to its place
//
// Invariant: stage l * 12 + v (lane l of vector v) is the carry of one
// bubble pass and meets the elements in the order that pass meets them,
// so after the sweep the array is the reference's after that many passes.
//
// Cost: 16 lanes, K = 192 passes a sweep, T = 192; a sweep is at most
// n + 384 steps of 12 mins, 12 maxes and one vpermt2d.  The twin: 32
// lanes, K = 384, T = 384, n + 768 steps.
#include "nucleos_lista.hpp"
#include "sistolica.hpp"

void bolha::faz_passos_avx512(std::int32_t *array, std::int32_t tamanho,
                              std::int32_t passos) {
  na_linha<SemFila, LINHA_AVX512>(array, tamanho, passos);
}

void bolha::faz_passos_curtos_avx512(std::int16_t *array, std::int32_t tamanho,
                                     std::int32_t passos) {
  na_linha<SemFila, LINHA_CURTA_AVX512>(array, tamanho, passos);
}
