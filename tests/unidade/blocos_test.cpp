// The systolic line's internal stages at every vector width the kernels
// use (4, 8 and 16 lanes), built here with the compiler's generic vectors
// so that they run on any CPU: each building block lane by lane, then
// each sweep and the line that drives it against the reference, pass by
// pass, with guard zones.  The kernel tests check the same code only at
// the one width and line each kernel has, and only where the CPU runs it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formas.hpp"
#include "ordena/referencia.hpp"
#include "ordena/sistolica.hpp"

namespace {

using teste::Dados;
using teste::Forma;

constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();

template <int W> using Lanes = std::array<std::int32_t, W>;

template <int W> Lanes<W> lanes(bolha::Vetor<W> v) {
  Lanes<W> r{};
  for (int i = 0; i < W; ++i)
    r[static_cast<std::size_t>(i)] = v[i];
  return r;
}

// The vector whose lane i holds f(i), and (cada_lane) its lanes.
template <int W, class F> bolha::Vetor<W> vetor(F f) {
  bolha::Vetor<W> v{};
  for (int i = 0; i < W; ++i)
    v[i] = f(i);
  return v;
}

template <int W, class F> Lanes<W> cada_lane(F f) {
  Lanes<W> r{};
  for (int i = 0; i < W; ++i)
    r[static_cast<std::size_t>(i)] = f(i);
  return r;
}

template <class Largura> class Blocos : public testing::Test {};

template <int N> struct Largura {
  // cppcheck-suppress unusedStructMember ; read as TypeParam::W
  static constexpr int W = N;
};
using Larguras = testing::Types<Largura<4>, Largura<8>, Largura<16>>;
class NomeDaLargura {
public:
  template <class L> static std::string GetName(int /*i*/) {
    return std::to_string(L::W) + "lanes";
  }
};
TYPED_TEST_SUITE(Blocos, Larguras, NomeDaLargura);

TEST(Blocos, ShiftUpByOneTakesTheTopLaneOfTheOther) {
  using bolha::Vetor;
  EXPECT_EQ(
      lanes<4>(bolha::sobe_um<4>(Vetor<4>{0, 1, 2, 3}, Vetor<4>{4, 5, 6, 7})),
      (Lanes<4>{7, 0, 1, 2}));
  EXPECT_EQ(lanes<4>(bolha::gira_um<4>(Vetor<4>{0, 1, 2, 3})),
            (Lanes<4>{3, 0, 1, 2}));
}

TYPED_TEST(Blocos, FillAndIndices) {
  constexpr int W = TypeParam::W;
  EXPECT_EQ(lanes<W>(bolha::todos<W>(MIN)),
            cada_lane<W>([](int) { return MIN; }));
  EXPECT_EQ(lanes<W>(bolha::todos<W>(-7)),
            cada_lane<W>([](int) { return -7; }));
  EXPECT_EQ(lanes<W>(bolha::indices<W>()),
            cada_lane<W>([](int i) { return i; }));
}

// Lane by lane, with the sentinels, equal values and signs mixed: a
// min or max built on an unsigned or a wrapping compare fails here.
TYPED_TEST(Blocos, MinAndMaxLaneByLane) {
  constexpr int W = TypeParam::W;
  const std::int32_t a[] = {MIN, MAX, -1, 0, 5, MIN, 3, -2147483000};
  const std::int32_t b[] = {MAX, MIN, 1, 0, 5, MIN, -3, 2147483000};
  auto de = [](const std::int32_t *x) {
    return [x](int i) { return x[i % 8]; };
  };
  const auto va = vetor<W>(de(a));
  const auto vb = vetor<W>(de(b));
  EXPECT_EQ(lanes<W>(bolha::menor<W>(va, vb)),
            cada_lane<W>([&](int i) { return std::min(a[i % 8], b[i % 8]); }));
  EXPECT_EQ(lanes<W>(bolha::maior<W>(va, vb)),
            cada_lane<W>([&](int i) { return std::max(a[i % 8], b[i % 8]); }));
}

TYPED_TEST(Blocos, LaneMoves) {
  constexpr int W = TypeParam::W;
  const auto v = vetor<W>([](int i) { return 10 + i; });
  const auto c = vetor<W>([](int i) { return 100 + i; });
  EXPECT_EQ(lanes<W>(bolha::invertido<W>(v)),
            cada_lane<W>([](int i) { return 10 + (W - 1 - i); }));
  EXPECT_EQ(lanes<W>(bolha::sobe_um<W>(v, c)), cada_lane<W>([](int i) {
              return i == 0 ? 100 + (W - 1) : 10 + i - 1;
            }));
  EXPECT_EQ(lanes<W>(bolha::gira_um<W>(v)), cada_lane<W>([](int i) {
              return i == 0 ? 10 + (W - 1) : 10 + i - 1;
            }));
  EXPECT_EQ(lanes<W>(bolha::com_primeiro<W>(v, MIN)),
            cada_lane<W>([](int i) { return i == 0 ? MIN : 10 + i; }));
}

// An array of n between guard zones whose values are not INT32_MAX: a
// load that read past the end would show a guard value instead of the
// sentinel, and a store that wrote past either end would change one.
struct Guardado {
  static constexpr std::int32_t MARCA = 0x5A5A5A5A;
  static constexpr std::ptrdiff_t GUARDA = 32;
  explicit Guardado(std::ptrdiff_t tamanho)
      : memoria(static_cast<std::size_t>(tamanho + 2 * GUARDA), MARCA),
        n(tamanho) {
    for (std::ptrdiff_t i = 0; i < n; ++i)
      a()[i] = static_cast<std::int32_t>(1000 + i);
  }
  std::int32_t *a() { return memoria.data() + GUARDA; }
  bool guardas_intactas() const {
    for (std::ptrdiff_t i = 0; i < GUARDA; ++i)
      if (memoria[static_cast<std::size_t>(i)] != MARCA ||
          memoria[static_cast<std::size_t>(GUARDA + n + i)] != MARCA)
        return false;
    return true;
  }
  std::vector<std::int32_t> memoria;
  std::ptrdiff_t n;
};

// Loads at the array's last whole vector, one past it, and the last
// element alone, and at an empty array's start.
TYPED_TEST(Blocos, LoadStopsAtTheEndWithSentinels) {
  constexpr int W = TypeParam::W;
  for (const std::ptrdiff_t n :
       {std::ptrdiff_t{0}, std::ptrdiff_t{1}, std::ptrdiff_t{W - 1},
        std::ptrdiff_t{W}, std::ptrdiff_t{W + 1}, 3 * std::ptrdiff_t{W}}) {
    Guardado g(n);
    for (const std::ptrdiff_t i : {n - W - 1, n - W, n - W + 1, n - 1, n}) {
      if (i < 0)
        continue;
      SCOPED_TRACE("n " + std::to_string(n) + ", at " + std::to_string(i));
      EXPECT_EQ(
          lanes<W>(bolha::carrega<W>(g.a(), n, i)), cada_lane<W>([&](int k) {
            return i + k < n ? static_cast<std::int32_t>(1000 + i + k) : MAX;
          }));
    }
  }
}

// Stores that start before the array (the sweeps' first vectors) and that
// end at, one past and well past its end write only a[0 .. n).
TYPED_TEST(Blocos, StoreWritesOnlyInsideTheArray) {
  constexpr int W = TypeParam::W;
  for (const std::ptrdiff_t n :
       {std::ptrdiff_t{1}, std::ptrdiff_t{W - 1}, std::ptrdiff_t{W},
        std::ptrdiff_t{W + 1}, 3 * std::ptrdiff_t{W}}) {
    for (const std::ptrdiff_t i :
         {std::ptrdiff_t{-W + 1}, std::ptrdiff_t{-1}, std::ptrdiff_t{0},
          n - W - 1, n - W, n - W + 1, n - 1}) {
      SCOPED_TRACE("n " + std::to_string(n) + ", at " + std::to_string(i));
      Guardado g(n);
      bolha::guarda<W>(g.a(), n, i, vetor<W>([](int k) { return -k - 1; }));
      EXPECT_TRUE(g.guardas_intactas());
      for (std::ptrdiff_t j = 0; j < n; ++j) {
        const bool escrito = j >= i && j < i + W;
        EXPECT_EQ(g.a()[j], escrito ? static_cast<std::int32_t>(-(j - i) - 1)
                                    : static_cast<std::int32_t>(1000 + j))
            << "at " << j;
      }
    }
  }
}

// Stage l * M + v (lane l of vector v) works, starting from INT32_MIN,
// exactly when it is among the first `passos`.
TYPED_TEST(Blocos, CarriesStartTheFirstPassesOnly) {
  constexpr int W = TypeParam::W;
  constexpr int M = 3;
  for (std::ptrdiff_t passos = 1; passos <= std::ptrdiff_t{M} * W; ++passos) {
    bolha::Vetor<W> carga[M];
    bolha::prepara_cargas<W, M>(carga, passos);
    for (int v = 0; v < M; ++v)
      EXPECT_EQ(lanes<W>(carga[v]), cada_lane<W>([&](int l) {
                  return l * M + v < passos ? MIN : MAX;
                }))
          << passos << " passes, vector " << v;
  }
}

// A sweep's first `passos` passes against the reference's, for every pass
// count the line holds, on array sizes around the line's length and its
// delay, with guard zones.
template <class Varre>
void confere_varredura(Varre varre, int passos_da_linha, std::mt19937 &g) {
  for (const int n :
       {2, 3, passos_da_linha - 1, passos_da_linha, passos_da_linha + 1,
        2 * passos_da_linha + 3, 5 * passos_da_linha}) {
    if (n < 2)
      continue;
    for (const Forma forma :
         {Forma::aleatoria, Forma::extremos, Forma::decrescente}) {
      const Dados dados = teste::gera(forma, static_cast<std::size_t>(n), g);
      for (int passos = 1; passos <= passos_da_linha && passos <= n - 1;
           ++passos) {
        SCOPED_TRACE(std::string(teste::nome(forma)) + ", n " +
                     std::to_string(n) + ", " + std::to_string(passos) +
                     " passes");
        Dados esperado = dados;
        bolha::ordena_referencia(esperado.data(), n, passos);
        const auto r = teste::ordena_entre_guardas(
            dados, [&](std::int32_t *a, std::int32_t tamanho) {
              varre(a, tamanho, passos);
            });
        ASSERT_EQ(r.resultado, esperado);
        ASSERT_TRUE(r.antes_intacta) << "written before the array";
        ASSERT_TRUE(r.depois_intacta) << "written after the array";
      }
    }
  }
}

TYPED_TEST(Blocos, ComFilaMakesThePassesOfTheReference) {
  constexpr int W = TypeParam::W;
  std::mt19937 g(W);
  using Varredura = bolha::ComFila<W>;
  confere_varredura(Varredura::template varre<1>, W, g);
  confere_varredura(Varredura::template varre<3>, 3 * W, g);
}

TYPED_TEST(Blocos, EmOndaMakesThePassesOfTheReference) {
  constexpr int W = TypeParam::W;
  std::mt19937 g(W);
  // One group, a group that fills the line, and three groups, the last
  // one short.
  confere_varredura(bolha::EmOnda<W, 2>::template varre<1>, W, g);
  confere_varredura(bolha::EmOnda<W, 2>::template varre<2>, 2 * W, g);
  confere_varredura(bolha::EmOnda<W, 2>::template varre<5>, 5 * W, g);
}

// The line: more passes than one sweep holds, in sweeps of every length.
TYPED_TEST(Blocos, TheLineChainsItsSweeps) {
  constexpr int W = TypeParam::W;
  constexpr int M = 4;
  std::mt19937 g(W);
  for (const int n : {2, W * M, W * M + 1, 3 * W * M + 5}) {
    const Dados dados =
        teste::gera(Forma::aleatoria, static_cast<std::size_t>(n), g);
    for (const int passos : {1, W, W * M, W * M + 1, n - 1}) {
      if (passos > n - 1)
        continue;
      SCOPED_TRACE("n " + std::to_string(n) + ", " + std::to_string(passos) +
                   " passes");
      Dados esperado = dados;
      bolha::ordena_referencia(esperado.data(), n, passos);
      for (const bool onda : {false, true}) {
        Dados v = dados;
        if (onda)
          bolha::passos_sistolicos<bolha::EmOnda<W, 3>, M>(v.data(), n, passos);
        else
          bolha::passos_sistolicos<bolha::ComFila<W>, M>(v.data(), n, passos);
        EXPECT_EQ(v, esperado) << (onda ? "EmOnda" : "ComFila");
      }
    }
  }
}

} // namespace
