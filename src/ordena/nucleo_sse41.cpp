// Built with SSE4.1 (x86-64-v2, which has pminsd and pmaxsd): 4 lanes, 10
// vectors in two groups of 5, 40 passes per sweep (see EmOnda).  Its min
// and max take two operands, so each compare-exchange is a copy besides,
// and a step is some 38 instructions for 20 mins and maxes; on a core
// that issues 6 a cycle and runs 4 of them, the issue is the limit, not
// the vector units.  Two groups hold one group input, so the line fits
// the 16 registers with nothing spilled: on an AMD Zen 3 that ran 5 %
// faster than three groups of 3 and one of 1 (which had been a few per
// cent ahead of the other shapes on a Zen 5), as fast as 8 vectors in
// groups of 4, and 4 to 8 % faster than 12 in groups of 4 or 6.  The
// 16-bit twin, 2 % faster in groups of 5 than of 3 there, has 8 lanes on
// the same line, its waiting line moved down through memory, which ran
// faster than the shuffle (and slower on 32-bit lanes).
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, 5>;
template <class T, int W>
using PelaMemoria = bolha::EmOnda<T, W, 5, bolha::Descida::pela_memoria>;
} // namespace

void bolha::passos_sse41(std::int32_t *array, std::int32_t tamanho,
                         std::int32_t passos) {
  na_linha<EmGrupos, LINHA_SSE41>(array, tamanho, passos);
}

void bolha::passos_curtos_sse41(std::int16_t *array, std::int32_t tamanho,
                                std::int32_t passos) {
  na_linha<PelaMemoria, LINHA_CURTA_SSE41>(array, tamanho, passos);
}
