// The reference bubble sort: its result, the exact comparisons it makes, and
// the memory it may touch.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formas.hpp"
#include "ordena/ordena.hpp"
#include "ordena/referencia.hpp"

namespace {

using teste::Dados;
using teste::Forma;

class Ordena : public testing::TestWithParam<std::tuple<Forma, std::size_t>> {};

TEST_P(Ordena, MatchesStdSortAndStaysInBounds) {
  const auto &[forma, n] = GetParam();
  std::mt19937 gerador(static_cast<unsigned>(n) * 31 + 7);
  const Dados dados = teste::gera(forma, n, gerador);

  // The reference itself, by its comparison; the program's kernels are
  // checked against it elsewhere.
  const auto r =
      teste::ordena_entre_guardas(dados, [](std::int32_t *a, std::int32_t t) {
        bolha::ordena_referencia(a, t);
      });

  Dados esperado = dados;
  std::sort(esperado.begin(), esperado.end());
  EXPECT_EQ(r.resultado, esperado);
  EXPECT_TRUE(r.antes_intacta) << "written before the array";
  EXPECT_TRUE(r.depois_intacta) << "written after the array";
}

const auto nome_do_caso = [](const auto &caso) {
  return std::string(teste::nome(std::get<0>(caso.param))) + "_" +
         std::to_string(std::get<1>(caso.param));
};

INSTANTIATE_TEST_SUITE_P(
    Formas, Ordena,
    testing::Combine(testing::ValuesIn(teste::TODAS_AS_FORMAS),
                     testing::Values(0, 1, 2, 3, 7, 64, 1000)),
    nome_do_caso);

INSTANTIATE_TEST_SUITE_P(Capacidade, Ordena,
                         testing::Combine(testing::Values(Forma::aleatoria,
                                                          Forma::decrescente),
                                          testing::Values(10000)),
                         nome_do_caso);

// Watching which elements each comparison gets shows the shape of the
// algorithm: every pass is the full sweep (j+1, j) for j = 0 .. n-2.
TEST(OrdenaComparacoes, EveryPassSweepsEveryPairFromTheFront) {
  for (std::int32_t n : {0, 1, 2, 3, 5, 10, 100}) {
    SCOPED_TRACE(n);
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      v[static_cast<std::size_t>(i)] = (i * 37) % 11 - 5;
    const int *base = v.data();

    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> vistos;
    bolha::ordena_referencia(v.data(), n, bolha::todos_os_passos(n),
                             [&](const int &a, const int &b) {
                               vistos.emplace_back(&a - base, &b - base);
                               return a < b;
                             });

    const std::size_t por_passo = n > 1 ? static_cast<std::size_t>(n - 1) : 0;
    ASSERT_EQ(vistos.size(), por_passo * por_passo);
    for (std::size_t k = 0; k < vistos.size(); ++k) {
      const auto j = static_cast<std::ptrdiff_t>(k % por_passo);
      ASSERT_EQ(vistos[k], std::make_pair(j + 1, j)) << "comparison " << k;
    }
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  }
}

TEST(OrdenaComparacoes, EqualKeysKeepTheirOrder) {
  struct Item {
    int chave;
    int origem;
  };
  std::vector<Item> v;
  v.reserve(50);
  for (int i = 0; i < 50; ++i)
    v.push_back({(i * 7) % 5, i});
  const auto n = static_cast<std::int32_t>(v.size());
  bolha::ordena_referencia(
      v.data(), n, bolha::todos_os_passos(n),
      [](const Item &a, const Item &b) { return a.chave < b.chave; });
  for (std::size_t i = 1; i < v.size(); ++i) {
    ASSERT_LE(v[i - 1].chave, v[i].chave);
    if (v[i - 1].chave == v[i].chave) {
      ASSERT_LT(v[i - 1].origem, v[i].origem) << "at " << i;
    }
  }
}

TEST(OrdenaComparacoes, NegativeCountTouchesNothing) {
  std::int32_t um = 5;
  int comparacoes = 0;
  bolha::ordena_referencia(&um, -3, bolha::todos_os_passos(-3),
                           [&](std::int32_t a, std::int32_t b) {
                             ++comparacoes;
                             return a < b;
                           });
  EXPECT_EQ(comparacoes, 0);
  EXPECT_EQ(um, 5);
}

// The most negative count, whose "minus one" does not fit in 32 bits: with
// guard zones on both sides, since a count that wrapped around would have
// a kernel write just before the array on a 32-bit machine (and far past
// it on a 64-bit one).
TEST(Ordena, MostNegativeCountTouchesNothingAround) {
  const std::vector<std::int32_t> antes = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  std::vector<std::int32_t> zona = antes;
  bolha::ordena_array(zona.data() + 4,
                      std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(zona, antes);
}

} // namespace
