// Built with AVX2: 8 lanes, 10 vectors in two groups of 5, 80 passes per
// sweep (see EmOnda): the 16 registers hold the 10 carries, the two
// groups' inputs, the rotation's index and the temporaries without
// spilling.  Measured here, this ran fastest among 8 to 12 vectors in
// groups of 4 to 12.  The 16-bit twin: 16 lanes on the same line.
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {
template <class T, int W> using EmGrupos = bolha::EmOnda<T, W, 5>;
}

void bolha::passos_avx2(std::int32_t *array, std::int32_t tamanho,
                        std::int32_t passos) {
  na_linha<EmGrupos, LINHA_AVX2>(array, tamanho, passos);
}

void bolha::passos_curtos_avx2(std::int16_t *array, std::int32_t tamanho,
                               std::int32_t passos) {
  na_linha<EmGrupos, curta(LINHA_AVX2)>(array, tamanho, passos);
}
