// Built with SSE4.1 (x86-64-v2, which has pminsd and pmaxsd): 4 lanes, 8
// vectors in two groups of 4, 32 passes per sweep (see
// varredura_em_onda).  Among 8 to 12 vectors in groups of 4 to 6 all ran
// within 2 % here; 8 leaves the most of the 16 registers for the copies
// that SSE's two-operand min and max need.
#include "nucleos.hpp"
#include "sistolica.hpp"

void bolha::ordena_sse41(std::int32_t *array, std::int32_t tamanho) {
  ordena_sistolica<4, 8, 4>(array, tamanho);
}
