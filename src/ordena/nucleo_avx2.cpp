// The AVX2 kernel and its 16-bit twin (contract and cost terms:
// nucleos_lista.hpp).  Built with AVX2.
//
// The sweep: EmOnda (sistolica/em_onda.hpp), since 16 registers hold too
// few of SemFila's two registers a stage: 12 vectors in three groups of
// 4, an element crossing a group's 4 vectors in one step, so that only a
// group's first stage needs an input register (lines of around 12
// vectors in groups of 3 to 6 are the fastest in bolha_bench).  The
// waiting line is moved down through memory (a load and two stores)
// rather than by AVX2's two shuffles across its 128-bit halves, which
// also take registers.  The twin's finished element is copied from its
// waiting slot, where a 16-bit lane would leave the register by an
// extract on the vector unit the mins and maxes need.
//
//   x --[v0 v1 v2 v3]--+
//        +-------------+ (the group's input, a step old)
//        +-[v4 v5 v6 v7]--+
//           +-------------+
//           +-[v8 v9 v10 v11]--> lane 0 finished; the rest one lane down,
//                                the next element at the top, into the
//                                waiting line: x again W steps later
//
// Invariant: as in every sweep, stage l * 12 + v is the carry of one pass
// and meets the elements in that pass's order; the groups and the wait
// only delay the stream, they do not reorder it.
//
// Cost: 8 lanes, K = 96 passes a sweep, T = 80; a sweep is at most
// n + 176 steps of 12 mins, 12 maxes and the shift through memory.  The
// twin: 16 lanes, K = 192, T = 288, at most n + 480 steps.
#include "nucleos_lista.hpp"
#include "sistolica.hpp"

namespace {
// The 16-bit twin's finished element copied from the waiting slot (see
// Feito).
template <class T, int W>
using EmGrupos = bolha::EmOnda<T, W, 4, bolha::Descida::pela_memoria,
                               sizeof(T) == 2 ? bolha::Feito::da_vaga
                                              : bolha::Feito::do_vetor>;
} // namespace

void bolha::faz_passos_avx2(std::int32_t *array, std::int32_t tamanho,
                            std::int32_t passos) {
  na_linha<EmGrupos, LINHA_AVX2>(array, tamanho, passos);
}

void bolha::faz_passos_curtos_avx2(std::int16_t *array, std::int32_t tamanho,
                                   std::int32_t passos) {
  na_linha<EmGrupos, LINHA_CURTA_AVX2>(array, tamanho, passos);
}
