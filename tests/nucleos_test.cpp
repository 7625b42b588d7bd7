// Every sort kernel against the reference bubble sort, on the same
// machine: input shapes x sizes, with guard zones on both sides.  Sizes
// run through every count up to a few vector widths past the deepest
// pipeline, where the start, the drain and the short last sweep meet.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nucleos.hpp"
#include "ordena.hpp"

namespace {

using Vetor = std::vector<std::int32_t>;
constexpr auto MINIMO = std::numeric_limits<std::int32_t>::min();
constexpr auto MAXIMO = std::numeric_limits<std::int32_t>::max();

enum class Forma {
  aleatoria,
  crescente,
  decrescente,
  constante,
  poucos_valores,
  extremos,
  maximo_no_fim,
};

const std::array TODAS_AS_FORMAS{Forma::aleatoria,      Forma::crescente,
                                 Forma::decrescente,    Forma::constante,
                                 Forma::poucos_valores, Forma::extremos,
                                 Forma::maximo_no_fim};

Vetor gera(Forma forma, std::size_t n, std::mt19937 &g) {
  std::uniform_int_distribution<std::int32_t> qualquer(MINIMO, MAXIMO);
  std::uniform_int_distribution<int> quatro(0, 3);
  Vetor v(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::int32_t>(i);
    switch (forma) {
    case Forma::aleatoria:
      v[i] = qualquer(g);
      break;
    case Forma::crescente:
      v[i] = k;
      break;
    case Forma::decrescente:
      v[i] = -k;
      break;
    case Forma::constante:
      v[i] = 7;
      break;
    case Forma::poucos_valores:
      v[i] = quatro(g);
      break;
    case Forma::extremos: // the sentinel values themselves, and neighbours
      v[i] = std::array{MINIMO, MAXIMO, MINIMO + 1,
                        MAXIMO - 1}[static_cast<std::size_t>(quatro(g))];
      break;
    case Forma::maximo_no_fim:
      v[i] = i + 1 == n ? MAXIMO : qualquer(g) / 2;
      break;
    }
  }
  return v;
}

std::vector<std::size_t> tamanhos() {
  std::vector<std::size_t> t;
  for (std::size_t n = 0; n <= 300; ++n) // deepest line: 192 passes
    t.push_back(n);
  for (std::size_t n :
       {383U, 384U, 385U, 511U, 512U, 513U, 1000U, 4097U, 10000U})
    t.push_back(n);
  return t;
}

class Nucleos : public testing::TestWithParam<bolha::Nucleo> {};

TEST_P(Nucleos, EqualsTheReferenceOnEveryShapeAndSize) {
  const bolha::Nucleo &nucleo = GetParam();
  if (!nucleo.disponivel())
    GTEST_SKIP() << "this CPU cannot run the " << nucleo.nome << " kernel";

  constexpr std::size_t GUARDA = 64;
  constexpr std::int32_t MARCA = -0x2152411; // not a value any shape makes
  std::mt19937 g(12345);
  for (Forma forma : TODAS_AS_FORMAS) {
    for (std::size_t n : tamanhos()) {
      if (n >= 4000 && forma != Forma::aleatoria && forma != Forma::extremos)
        continue; // the big sizes only on the shapes that vary most
      SCOPED_TRACE("shape " + std::to_string(static_cast<int>(forma)) +
                   ", n = " + std::to_string(n));
      const Vetor dados = gera(forma, n, g);
      Vetor esperado = dados;
      bolha::ordena_array(esperado.data(), static_cast<std::int32_t>(n),
                          std::less<>{});

      Vetor memoria(GUARDA + n + GUARDA, MARCA);
      std::copy(dados.begin(), dados.end(), memoria.begin() + GUARDA);
      nucleo.ordena(memoria.data() + GUARDA, static_cast<std::int32_t>(n));

      ASSERT_TRUE(std::equal(esperado.begin(), esperado.end(),
                             memoria.begin() + GUARDA));
      ASSERT_TRUE(std::all_of(memoria.begin(), memoria.begin() + GUARDA,
                              [](auto x) { return x == MARCA; }))
          << "written before the array";
      ASSERT_TRUE(std::all_of(memoria.end() - GUARDA, memoria.end(),
                              [](auto x) { return x == MARCA; }))
          << "written after the array";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Todos, Nucleos, testing::ValuesIn(bolha::nucleos()),
                         [](const auto &caso) {
                           return std::string(caso.param.nome);
                         });

TEST(NucleoEscolhido, IsTheWidestTheCpuRuns) {
  const bolha::Nucleo &escolhido = bolha::nucleo_escolhido();
  EXPECT_TRUE(escolhido.disponivel());
  for (const bolha::Nucleo &n : bolha::nucleos()) {
    if (&n == &escolhido)
      break;
    EXPECT_FALSE(n.disponivel()) << n.nome << " is wider and runs here";
  }
  Vetor v{3, 1, 2};
  bolha::ordena_array(v.data(), 3);
  EXPECT_EQ(v, (Vetor{1, 2, 3}));
}

} // namespace

namespace bolha {
void PrintTo(const Nucleo &n, std::ostream *os) { *os << n.nome; }
} // namespace bolha
