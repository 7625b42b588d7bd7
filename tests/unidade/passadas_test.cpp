// The steps the page's view of the passes shows, against the program's
// chosen kernel: the array at the start of every pass must be the
// kernel's after as many passes, each comparison's pair must be the next
// one from the front, and the exchanges seen step by step must add up to
// the input's inversions, counted here pair by pair.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ordena/nucleos.hpp"
#include "passadas/passadas.hpp"

namespace {

using Numeros = std::vector<std::int32_t>;

struct Entrada {
  std::string nome;
  // cppcheck-suppress unusedStructMember ; read through GetParam()
  Numeros numeros;
};

// cppcheck-suppress unusedFunction ; GoogleTest's printer
void PrintTo(const Entrada &e, std::ostream *os) { *os << e.nome; }

Numeros aleatorios(std::size_t quantos, std::uint32_t semente) {
  std::mt19937 gerador(semente);
  std::uniform_int_distribution<std::int32_t> valor(-1000, 1000);
  Numeros v(quantos);
  for (auto &x : v)
    x = valor(gerador);
  return v;
}

std::vector<Entrada> entradas() {
  Numeros crescentes(37);
  for (std::size_t i = 0; i < crescentes.size(); ++i)
    crescentes[i] = static_cast<std::int32_t>(i) * 3 - 50;
  Numeros decrescentes(crescentes.rbegin(), crescentes.rend());
  return {{"random", aleatorios(45, 7)},
          {"sorted", crescentes},
          {"reversed", decrescentes},
          {"repeated_and_negative",
           {5, -3, 5, 0, -3, -2147483647 - 1, 2147483647, 5, -3, 0}},
          {"one", {42}},
          {"two_equal", {-1, -1}},
          {"none", {}}};
}

std::int64_t inversoes_par_a_par(const Numeros &v) {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = i + 1; j < v.size(); ++j)
      total += v[i] > v[j] ? 1 : 0;
  return total;
}

Numeros do_nucleo(Numeros v, std::int32_t passadas) {
  bolha::nucleo_escolhido().faz_passos(
      v.data(), static_cast<std::int32_t>(v.size()), passadas);
  return v;
}

std::int32_t tamanho_de(const Numeros &v) {
  return static_cast<std::int32_t>(v.size());
}

class Passadas : public testing::TestWithParam<Entrada> {};

TEST_P(Passadas, EveryPassIsTheKernelsAndEveryComparisonTheNextPair) {
  const Numeros &entrada = GetParam().numeros;
  const std::int32_t n = tamanho_de(entrada);
  const std::int32_t todas = n > 1 ? n - 1 : 0;
  Numeros atual(entrada.size());
  std::int64_t trocas = 0;
  for (std::int32_t p = 0; p <= todas; ++p) {
    const bolha::Comparacao c =
        bolha::vai_a(entrada.data(), atual.data(), n, p, 0).ultima;
    ASSERT_EQ(atual, do_nucleo(entrada, p)) << "after pass " << p;
    EXPECT_EQ(c.par, p == 0 ? -1 : n - 2) << "after pass " << p;
    if (p == todas)
      break;
    // Comparison by comparison through pass p + 1.
    Numeros antes = atual;
    for (std::int32_t k = 1; k < n - 1; ++k) {
      const bolha::Comparacao d =
          bolha::vai_a(entrada.data(), atual.data(), n, p, k).ultima;
      ASSERT_EQ(d.par, k - 1);
      const auto i = static_cast<std::size_t>(k);
      Numeros esperado = antes;
      if (d.trocou) {
        std::swap(esperado[i - 1], esperado[i]);
        ++trocas;
      }
      ASSERT_EQ(atual, esperado) << "pass " << p + 1 << ", comparison " << k;
      ASSERT_EQ(d.trocou, antes[i] < antes[i - 1]);
      antes = atual;
    }
    // The pass's last comparison is the one before the next pass.
    const bolha::Comparacao ultima =
        bolha::vai_a(entrada.data(), atual.data(), n, p + 1, 0).ultima;
    trocas += ultima.trocou ? 1 : 0;
  }
  EXPECT_EQ(trocas, inversoes_par_a_par(entrada));
  Numeros rascunho(2 * entrada.size());
  EXPECT_EQ(bolha::inversoes(entrada.data(), n, rascunho.data()),
            inversoes_par_a_par(entrada));
  Numeros ordenados = entrada;
  std::sort(ordenados.begin(), ordenados.end());
  EXPECT_EQ(atual, ordenados);
}

INSTANTIATE_TEST_SUITE_P(Todas, Passadas, testing::ValuesIn(entradas()),
                         [](const auto &caso) { return caso.param.nome; });

// Past the work the reference does alone the kernel makes the whole
// passes: the passes around that change, and the last ones.
TEST(PassadasLongas, PassesAroundTheKernelsTakingOverAreTheKernels) {
  const Numeros entrada = aleatorios(2001, 11);
  const std::int32_t n = tamanho_de(entrada);
  Numeros atual(entrada.size());
  for (const std::int32_t p : {0, 1, 499, 500, 501, 502, 1998, 1999, 2000}) {
    bolha::vai_a(entrada.data(), atual.data(), n, p, 0);
    ASSERT_EQ(atual, do_nucleo(entrada, p)) << "after pass " << p;
  }
  Numeros rascunho(2 * entrada.size());
  EXPECT_EQ(bolha::inversoes(entrada.data(), n, rascunho.data()),
            inversoes_par_a_par(entrada));
}

// Which code made the whole passes before a point, on 2001 numbers
// (2000 comparisons a pass): the reference up to 500 passes, 10^6
// compare-exchanges, the kernel beyond.  A point at a pass's start makes
// that pass's last comparison again, so the passes made whole are one
// fewer.  Both make the same passes: only what the reference counted
// tells them apart.
TEST(PassadasLongas, TheReferenceMakesTheWholePassesUpToAMillionComparisons) {
  struct Caso {
    std::int32_t passadas;
    std::int32_t comparacoes;
    std::int64_t pela_referencia;
  };
  const Caso casos[] = {
      {0, 0, 0},         {0, 9, 0},           {1, 0, 0},
      {2, 0, 2000},      {499, 1999, 998000}, {500, 0, 998000},
      {500, 7, 1000000}, {501, 0, 1000000},   {501, 7, 0},
      {502, 0, 0},       {1999, 1999, 0},     {2000, 0, 0}};
  const Numeros entrada = aleatorios(2001, 11);
  Numeros atual(entrada.size());
  for (const Caso &c : casos)
    EXPECT_EQ(bolha::vai_a(entrada.data(), atual.data(), tamanho_de(entrada),
                           c.passadas, c.comparacoes)
                  .pela_referencia,
              c.pela_referencia)
        << "point (" << c.passadas << ", " << c.comparacoes << ")";
}

} // namespace
