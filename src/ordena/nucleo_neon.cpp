// Built with NEON for 32-bit ARM, whose baseline (Debian's armhf) lacks
// it: 4 lanes, and 6 vectors, as many as its 16 quadword registers carry
// with the queue and the temporaries, as on x86-64.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::passos_neon(std::int32_t *array, std::int32_t tamanho,
                        std::int32_t passos) {
  passos_sistolicos<ComFila<LINHA_NEON.lanes>, LINHA_NEON.vetores>(
      array, tamanho, passos);
}
