// The SSE4.1 kernel and its 16-bit twin (contract and cost terms:
// nucleos_lista.hpp).  Built with SSE4.1 for its pminsd and pmaxsd, which
// Penryn has without SSE4.2 (the table asks for SSE4.1 alone).
//
// The sweep: EmOnda (sistolica/em_onda.hpp), 10 vectors in two groups of
// 5.  Its min and max take two operands, so each compare-exchange is a
// copy besides, and on the cores it runs on the number of instructions
// issued a cycle, not the vector units, is the limit: two groups hold a
// single group input, so the line fits the 16 registers with nothing
// spilled and with fewer instructions a step than more, shorter groups.
// The 32-bit kernel's waiting line is moved down by a shuffle, which ran
// faster than through memory (probably because its rounds of 4 steps
// bring the load back soon after the stores it reads); the twin's, with
// rounds of 8, goes through memory, which ran faster for it.
//
//   x --[v0 .. v4]--+
//        +----------+ (the group's input, a step old)
//        +-[v5 .. v9]--> lane 0 finished; the rest one lane down, the
//                        next element at the top: x again W steps later
//
// Invariant: stage l * 10 + v is the carry of one pass and meets the
// elements in that pass's order (sistolica.hpp).
//
// Cost: 4 lanes, K = 40 passes a sweep, T = 20; a sweep is at most n + 60
// steps of 10 mins, 10 maxes, their copies and one shuffle.  The twin: 8
// lanes, K = 80, T = 72, at most n + 152 steps.
#include "nucleos_lista.hpp"
#include "sistolica.hpp"

namespace {
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, 5>;
template <class T, int W>
using PelaMemoria = bolha::EmOnda<T, W, 5, bolha::Descida::pela_memoria>;
} // namespace

void bolha::faz_passos_sse41(std::int32_t *array, std::int32_t tamanho,
                             std::int32_t passos) {
  na_linha<EmGrupos, LINHA_SSE41>(array, tamanho, passos);
}

void bolha::faz_passos_curtos_sse41(std::int16_t *array, std::int32_t tamanho,
                                    std::int32_t passos) {
  na_linha<PelaMemoria, LINHA_CURTA_SSE41>(array, tamanho, passos);
}
