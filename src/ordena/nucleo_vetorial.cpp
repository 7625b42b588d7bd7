// Built for the target's baseline: 4 lanes of 128 bits, which every
// x86-64 CPU (SSE2) and every AArch64 CPU (NEON) has.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::passos_vetorial(std::int32_t *array, std::int32_t tamanho,
                            std::int32_t passos) {
  passos_sistolicos<ComFila<LINHA_VETORIAL.lanes>, LINHA_VETORIAL.vetores>(
      array, tamanho, passos);
}
