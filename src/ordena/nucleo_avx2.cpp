// Built with AVX2: 8 lanes, 12 vectors in three groups of 4, 96 passes per
// sweep (see EmOnda), the waiting line moved down through memory, which
// ran 10 % faster here than AVX2's two shuffles.  Measured here, 11 or 12
// vectors in groups of 3, 4 or 6 ran fastest among 10 to 15 in groups of
// 2 to 7.  The 16-bit twin: 16 lanes on the same line.
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
// The 16-bit twin's finished element copied from the waiting slot (see
// Feito).
template <class T, int W>
using EmGrupos = bolha::EmOnda<T, W, 4, bolha::Descida::pela_memoria,
                               sizeof(T) == 2 ? bolha::Feito::da_vaga
                                              : bolha::Feito::do_vetor>;
} // namespace

void bolha::passos_avx2(std::int32_t *array, std::int32_t tamanho,
                        std::int32_t passos) {
  na_linha<EmGrupos, LINHA_AVX2>(array, tamanho, passos);
}

void bolha::passos_curtos_avx2(std::int16_t *array, std::int32_t tamanho,
                               std::int32_t passos) {
  na_linha<EmGrupos, LINHA_CURTA_AVX2>(array, tamanho, passos);
}
