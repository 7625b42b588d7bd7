// Built with SSE4.1 (x86-64-v2, which has pminsd and pmaxsd): 4 lanes, 10
// vectors in groups of 3 (the last of one), 40 passes per sweep (see
// EmOnda).  Measured here, this ran a few per cent faster than 8 vectors
// in groups of 4, and up to 25 % faster than 8 to 13 in groups of 2 to 5.
// The 16-bit twin: 8 lanes on the same line, its waiting line moved down
// through memory, which ran faster there than the shuffle (and slower on
// 32-bit lanes).
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, 3>;
template <class T, int W>
using PelaMemoria = bolha::EmOnda<T, W, 3, bolha::Descida::pela_memoria>;
} // namespace

void bolha::passos_sse41(std::int32_t *array, std::int32_t tamanho,
                         std::int32_t passos) {
  na_linha<EmGrupos, LINHA_SSE41>(array, tamanho, passos);
}

void bolha::passos_curtos_sse41(std::int16_t *array, std::int32_t tamanho,
                                std::int32_t passos) {
  na_linha<PelaMemoria, curta(LINHA_SSE41)>(array, tamanho, passos);
}
