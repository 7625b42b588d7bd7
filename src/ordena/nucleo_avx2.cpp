// Built with AVX2: 8 lanes, 12 vectors in groups of 5, 5 and 2, 96 passes
// per sweep (see EmOnda).  Measured here, this ran fastest among 10 to
// 15 vectors in groups of 3 to 7, if by only a few per cent over 10 in
// groups of 5.  The 16-bit twin: 16 lanes on the same line.
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
template <class T, int W>
using EmGrupos = bolha::EmOnda<T, W, 4, bolha::Descida::pela_memoria>;
}

void bolha::passos_avx2(std::int32_t *array, std::int32_t tamanho,
                        std::int32_t passos) {
  na_linha<EmGrupos, LINHA_AVX2>(array, tamanho, passos);
}

void bolha::passos_curtos_avx2(std::int16_t *array, std::int32_t tamanho,
                               std::int32_t passos) {
  na_linha<EmGrupos, curta(LINHA_AVX2)>(array, tamanho, passos);
}
