// Built with SSE4.1 (x86-64-v2, which has pminsd and pmaxsd): 4 lanes, 8
// vectors in two groups of 4, 32 passes per sweep (see EmOnda).  Among 8
// to 12 vectors in groups of 4 to 6 all ran within 2 % here; 8 leaves the
// most of the 16 registers for the copies that SSE's two-operand min and
// max need.  The 16-bit twin: 8 lanes on the same line.
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, 4>;
}

void bolha::passos_sse41(std::int32_t *array, std::int32_t tamanho,
                         std::int32_t passos) {
  na_linha<EmGrupos, LINHA_SSE41>(array, tamanho, passos);
}

void bolha::passos_curtos_sse41(std::int16_t *array, std::int32_t tamanho,
                                std::int32_t passos) {
  na_linha<EmGrupos, curta(LINHA_SSE41)>(array, tamanho, passos);
}
