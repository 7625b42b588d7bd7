// The steps of the sort, as the page's view of the passes calls them:
// functions exported from the WebAssembly module, on arrays of this file.
// The page calls them on an instance of its own that never runs the
// program (_start), so they share nothing with a run.
//
//   bolha_passadas_entrada()      where the page puts the input's numbers
//   bolha_passadas_inicia(n)      takes the first n of them; their inversions
//   bolha_passadas_vai(p, k)      the point (p, k) of passadas.hpp, in
//                                 bolha_passadas_atual(); its pair, or -1
//   bolha_passadas_trocou()       whether that pair was exchanged
//   bolha_passadas_trocas()       the exchanges made up to that point
#include <algorithm>
#include <cstdint>

#include "dialogo.hpp"
#include "passadas.hpp"

namespace {

std::int32_t entrada[bolha::TAMANHO_MAXIMO];
std::int32_t atual[bolha::TAMANHO_MAXIMO];
std::int32_t rascunho[2 * bolha::TAMANHO_MAXIMO];
std::int32_t tamanho = 0;
std::int64_t inversoes_da_entrada = 0;
bolha::Comparacao ultima{-1, false};
std::int64_t trocas = 0;

} // namespace

#define EXPORTA(nome) extern "C" __attribute__((export_name(#nome)))

EXPORTA(bolha_passadas_entrada) std::int32_t *bolha_passadas_entrada() {
  return entrada;
}

EXPORTA(bolha_passadas_atual) std::int32_t *bolha_passadas_atual() {
  return atual;
}

// A count out of 0 .. TAMANHO_MAXIMO is taken as the nearest one.
EXPORTA(bolha_passadas_inicia) double bolha_passadas_inicia(std::int32_t n) {
  tamanho = std::clamp(n, 0, bolha::TAMANHO_MAXIMO);
  inversoes_da_entrada = bolha::inversoes(entrada, tamanho, rascunho);
  std::copy(entrada, entrada + tamanho, atual);
  ultima = {-1, false};
  trocas = 0;
  return static_cast<double>(inversoes_da_entrada);
}

// A point out of the sort is taken as its start or its end.
EXPORTA(bolha_passadas_vai)
std::int32_t bolha_passadas_vai(std::int32_t passadas,
                                std::int32_t comparacoes) {
  const std::int32_t todas = tamanho > 1 ? tamanho - 1 : 0;
  passadas = std::clamp(passadas, 0, todas);
  comparacoes = passadas == todas ? 0 : std::clamp(comparacoes, 0, todas - 1);
  ultima = bolha::vai_a(entrada, atual, tamanho, passadas, comparacoes).ultima;
  trocas = inversoes_da_entrada - bolha::inversoes(atual, tamanho, rascunho);
  return ultima.par;
}

EXPORTA(bolha_passadas_trocou) std::int32_t bolha_passadas_trocou() {
  return ultima.trocou ? 1 : 0;
}

EXPORTA(bolha_passadas_trocas) double bolha_passadas_trocas() {
  return static_cast<double>(trocas);
}
