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

#include "dialogo.hpp"
#include "formas.hpp"
#include "ordena/nucleos.hpp"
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
      teste::ordena_entre_zonas(dados, [](std::int32_t *a, std::int32_t t) {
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

// The choice of lane width, made once per sort from the data, seen with a
// kernel that records which of its two forms ran and sorts (with
// std::sort: the passes are the kernels' tests' concern): 16-bit lanes exactly
// when max - min < 2^16 and the array fits the 16-bit copy, the data mapped
// there and back without a wrap at either end of int32_t.
struct Gravado {
  static inline int inteiros = 0; // calls of the 32-bit form
  static inline int curtos = 0;   // calls of the 16-bit twin
  static void faz_passos(std::int32_t *a, std::int32_t n, std::int32_t k) {
    ++inteiros;
    EXPECT_EQ(k, bolha::todos_os_passos(n));
    std::sort(a, a + n);
  }
  static void faz_passos_curtos(std::int16_t *a, std::int32_t n,
                                std::int32_t k) {
    ++curtos;
    EXPECT_EQ(k, bolha::todos_os_passos(n));
    std::sort(a, a + n);
  }
};

struct Largura {
  const char *nome;
  std::int32_t base;       // the least value
  std::uint32_t amplitude; // max - min
  std::int32_t n;
  bool curtos; // the 16-bit twin must run
};

// cppcheck-suppress unusedFunction ; GoogleTest's printer
void PrintTo(const Largura &c, std::ostream *os) { *os << c.nome; }

class LarguraEscolhida : public testing::TestWithParam<Largura> {};

TEST_P(LarguraEscolhida, SixteenBitsExactlyWhenTheSpanFits) {
  const Largura &c = GetParam();
  // min and max at both ends of the array and in its middle, the rest
  // spread over the span.
  std::mt19937 g(7);
  std::uniform_int_distribution<std::uint32_t> dentro(0, c.amplitude);
  const auto valor = [&](std::uint32_t d) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.base) + d);
  };
  Dados dados(static_cast<std::size_t>(c.n));
  for (auto &x : dados)
    x = valor(dentro(g));
  dados.front() = valor(c.amplitude);
  dados.back() = valor(0);
  dados[dados.size() / 2] = valor(c.amplitude);

  const bolha::Nucleo gravado{
      "gravado",          Gravado::faz_passos,        bolha::Recursos{},
      bolha::Linha{1, 1}, Gravado::faz_passos_curtos, bolha::Linha{2, 1}};
  Gravado::inteiros = Gravado::curtos = 0;
  const auto r =
      teste::ordena_entre_zonas(dados, [&](std::int32_t *a, std::int32_t n) {
        bolha::ordena_com(gravado, a, n);
      });
  Dados esperado = dados;
  std::sort(esperado.begin(), esperado.end());
  EXPECT_EQ(r.resultado, esperado);
  EXPECT_TRUE(r.antes_intacta && r.depois_intacta) << "written outside";
  EXPECT_EQ(Gravado::curtos, c.curtos ? 1 : 0);
  EXPECT_EQ(Gravado::inteiros, c.curtos ? 0 : 1);
}

constexpr std::int32_t MENOR = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MAIOR = std::numeric_limits<std::int32_t>::max();
// The 16-bit copy holds as many elements as the program reads.
constexpr std::int32_t TAMANHO = bolha::TAMANHO_MAXIMO;

INSTANTIATE_TEST_SUITE_P(
    Casos, LarguraEscolhida,
    testing::Values(Largura{"span65535", -1000, 65535, 1000, true},
                    Largura{"span65536", -1000, 65536, 1000, false},
                    Largura{"constant", 42, 0, 1000, true},
                    Largura{"atInt32Min", MENOR, 65535, 1000, true},
                    Largura{"nearInt32Max", MAIOR - 65535, 65535, 1000, true},
                    Largura{"wholeInt32", MENOR, 0xFFFFFFFFU, 1000, false},
                    Largura{"twoElements", 5, 3, 2, true},
                    Largura{"fillsTheCopy", 0, 65535, TAMANHO, true},
                    Largura{"onePastTheCopy", 0, 65535, TAMANHO + 1, false}),
    [](const auto &caso) { return std::string(caso.param.nome); });

// A kernel without a twin sorts small spans in 32-bit lanes.
TEST(LarguraEscolhida, AKernelWithoutATwinKeepsThirtyTwoBits) {
  const bolha::Nucleo so_inteiros{"gravado",         Gravado::faz_passos,
                                  bolha::Recursos{}, bolha::Linha{1, 1},
                                  nullptr,           bolha::Linha{}};
  Gravado::inteiros = Gravado::curtos = 0;
  Dados v{3, 1, 2};
  bolha::ordena_com(so_inteiros, v.data(), 3);
  EXPECT_EQ(v, (Dados{1, 2, 3}));
  EXPECT_EQ(Gravado::inteiros, 1);
  EXPECT_EQ(Gravado::curtos, 0);
}

// The program's own kernels, whole, on both sides of the 16-bit span.
TEST(LarguraEscolhida, EveryKernelSortsBothSidesOfTheSpan) {
  std::mt19937 g(99);
  for (const std::uint32_t amplitude : {65535U, 65536U}) {
    std::uniform_int_distribution<std::uint32_t> dentro(0, amplitude);
    Dados dados(10000);
    for (auto &x : dados)
      x = static_cast<std::int32_t>(dentro(g)) - 40000;
    dados[0] = -40000;
    dados[1] = static_cast<std::int32_t>(amplitude) - 40000;
    Dados esperado = dados;
    std::sort(esperado.begin(), esperado.end());
    for (const bolha::Nucleo &n : bolha::nucleos()) {
      if (!bolha::disponivel(n, bolha::recursos_da_cpu()))
        continue;
      SCOPED_TRACE(std::string(n.nome) + ", span " + std::to_string(amplitude));
      const auto r = teste::ordena_entre_zonas(
          dados,
          [&](std::int32_t *a, std::int32_t t) { bolha::ordena_com(n, a, t); });
      EXPECT_EQ(r.resultado, esperado);
      EXPECT_TRUE(r.antes_intacta && r.depois_intacta) << "written outside";
    }
  }
}

} // namespace
