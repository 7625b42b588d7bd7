// The systolic line's internal stages at every vector width the kernels
// use (4, 8 and 16 lanes of 32 bits; 8, 16 and 32 of 16), built here with the
// compiler's generic vectors so that they run on any CPU: each building block
// lane by lane, then each sweep and the line that drives it against the
// reference, pass by pass, with guard zones.  The kernel tests check the same
// code only at the one width and line each kernel has, and only where the CPU
// runs it.
//
// The 256- and 512-bit widths are checked in x86-64 builds, where the
// kernels that use them are.  Other targets check the 128-bit ones, their
// own kernels' width: there GCC lowers wider generic vectors lane by lane,
// and optimising this file then took GCC over 20 minutes a target.  The
// blocks are the same code on every target.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formas.hpp"
#include "ordena/referencia.hpp"
#include "ordena/sistolica.hpp"

namespace {

using teste::Forma;

template <class T> constexpr T MIN = std::numeric_limits<T>::min();
template <class T> constexpr T MAX = std::numeric_limits<T>::max();

template <class T, int W> using Lanes = std::array<T, W>;

template <class T, int W> Lanes<T, W> lanes(bolha::Vetor<T, W> v) {
  Lanes<T, W> r{};
  for (int i = 0; i < W; ++i)
    r[static_cast<std::size_t>(i)] = v[i];
  return r;
}

// The vector whose lane i holds f(i), and (cada_lane) its lanes.
template <class T, int W, class F> bolha::Vetor<T, W> vetor(F f) {
  bolha::Vetor<T, W> v{};
  for (int i = 0; i < W; ++i)
    v[i] = static_cast<T>(f(i));
  return v;
}

template <class T, int W, class F> Lanes<T, W> cada_lane(F f) {
  Lanes<T, W> r{};
  for (int i = 0; i < W; ++i)
    r[static_cast<std::size_t>(i)] = static_cast<T>(f(i));
  return r;
}

template <class Largura> class Blocos : public testing::Test {};

template <class E, int N> struct Largura {
  using T = E;
  // cppcheck-suppress unusedStructMember ; read as TypeParam::W
  static constexpr int W = N;
};
#if BOLHA_X86 && BOLHA_VETORIAL
using Larguras =
    testing::Types<Largura<std::int32_t, 4>, Largura<std::int32_t, 8>,
                   Largura<std::int32_t, 16>, Largura<std::int16_t, 8>,
                   Largura<std::int16_t, 16>, Largura<std::int16_t, 32>>;
#else
using Larguras =
    testing::Types<Largura<std::int32_t, 4>, Largura<std::int16_t, 8>>;
#endif
class NomeDaLargura {
public:
  template <class L> static std::string GetName(int /*i*/) {
    return std::to_string(8 * sizeof(typename L::T)) + "bit" +
           std::to_string(L::W) + "lanes";
  }
};
TYPED_TEST_SUITE(Blocos, Larguras, NomeDaLargura);

TYPED_TEST(Blocos, FillAndIndices) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  EXPECT_EQ((lanes<T, W>(bolha::todos<T, W>(MIN<T>))),
            (cada_lane<T, W>([](int) { return MIN<T>; })));
  EXPECT_EQ((lanes<T, W>(bolha::todos<T, W>(-7))),
            (cada_lane<T, W>([](int) { return -7; })));
  EXPECT_EQ((lanes<T, W>(bolha::indices<T, W>())),
            (cada_lane<T, W>([](int i) { return i; })));
}

// Lane by lane, with the sentinels, equal values and signs mixed: a
// min or max built on an unsigned or a wrapping compare fails here, as
// does a compare-exchange that swaps its outputs.
TYPED_TEST(Blocos, MinAndMaxLaneByLane) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  constexpr T menor = MIN<T>;
  constexpr T maior = MAX<T>;
  const T a[] = {menor, maior, -1, 0, 5, menor, 3, menor + 648};
  const T b[] = {maior, menor, 1, 0, 5, menor, -3, maior - 647};
  auto de = [](const T *x) { return [x](int i) { return x[i % 8]; }; };
  const auto va = vetor<T, W>(de(a));
  const auto vb = vetor<T, W>(de(b));
  EXPECT_EQ(
      (lanes<T, W>(bolha::menor<T, W>(va, vb))),
      (cada_lane<T, W>([&](int i) { return std::min(a[i % 8], b[i % 8]); })));
  EXPECT_EQ(
      (lanes<T, W>(bolha::maior<T, W>(va, vb))),
      (cada_lane<T, W>([&](int i) { return std::max(a[i % 8], b[i % 8]); })));
  // A stage's compare-exchange, whose SSE 16-bit form is written out: the
  // min comes out and the max stays.
  auto carga = va;
  const auto saida = bolha::troca<T, W>(carga, vb);
  EXPECT_EQ((lanes<T, W>(saida)), (lanes<T, W>(bolha::menor<T, W>(va, vb))));
  EXPECT_EQ((lanes<T, W>(carga)), (lanes<T, W>(bolha::maior<T, W>(va, vb))));
}

// Each lane one down and x at the top, whatever x: the sentinels and a
// value whose upper bits are set in each half of the lane.
TYPED_TEST(Blocos, LanesMoveDown) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  const auto v = vetor<T, W>([](int i) { return 10 + i; });
  for (const T x : {MAX<T>, MIN<T>, static_cast<T>(-2)})
    EXPECT_EQ(
        (lanes<T, W>(bolha::desce_um<T, W>(v, x))),
        (cada_lane<T, W>([x](int i) { return i == W - 1 ? x : 10 + i + 1; })));
}

// An array of n between guard zones whose values are not T's greatest: a
// load that read past the end would show a guard value instead of the
// sentinel, and a store that wrote past either end would change one.
template <class T> struct ComZonas {
  static constexpr auto MARCA = static_cast<T>(0x5A5A5A5A);
  static constexpr std::ptrdiff_t ZONA = 32;
  explicit ComZonas(std::ptrdiff_t tamanho)
      : memoria(static_cast<std::size_t>(tamanho + 2 * ZONA), MARCA),
        n(tamanho) {
    for (std::ptrdiff_t i = 0; i < n; ++i)
      a()[i] = static_cast<T>(1000 + i);
  }
  T *a() { return memoria.data() + ZONA; }
  bool zonas_intactas() const {
    for (std::ptrdiff_t i = 0; i < ZONA; ++i)
      if (memoria[static_cast<std::size_t>(i)] != MARCA ||
          memoria[static_cast<std::size_t>(ZONA + n + i)] != MARCA)
        return false;
    return true;
  }
  std::vector<T> memoria;
  std::ptrdiff_t n;
};

// Loads at the array's last whole vector, one past it, and the last
// element alone, and at an empty array's start.
TYPED_TEST(Blocos, LoadStopsAtTheEndWithSentinels) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  for (const std::ptrdiff_t n :
       {std::ptrdiff_t{0}, std::ptrdiff_t{1}, std::ptrdiff_t{W - 1},
        std::ptrdiff_t{W}, std::ptrdiff_t{W + 1}, 3 * std::ptrdiff_t{W}}) {
    ComZonas<T> g(n);
    for (const std::ptrdiff_t i : {n - W - 1, n - W, n - W + 1, n - 1, n}) {
      if (i < 0)
        continue;
      SCOPED_TRACE("n " + std::to_string(n) + ", at " + std::to_string(i));
      EXPECT_EQ((lanes<T, W>(bolha::carrega<T, W>(g.a(), n, i))),
                (cada_lane<T, W>([&](int k) {
                  return i + k < n ? static_cast<T>(1000 + i + k) : MAX<T>;
                })));
    }
  }
}

// Stores that start before the array (the sweeps' first vectors) and that
// end at, one past and well past its end write only a[0 .. n).
TYPED_TEST(Blocos, StoreWritesOnlyInsideTheArray) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  for (const std::ptrdiff_t n :
       {std::ptrdiff_t{1}, std::ptrdiff_t{W - 1}, std::ptrdiff_t{W},
        std::ptrdiff_t{W + 1}, 3 * std::ptrdiff_t{W}}) {
    for (const std::ptrdiff_t i :
         {std::ptrdiff_t{-W + 1}, std::ptrdiff_t{-1}, std::ptrdiff_t{0},
          n - W - 1, n - W, n - W + 1, n - 1}) {
      SCOPED_TRACE("n " + std::to_string(n) + ", at " + std::to_string(i));
      ComZonas<T> g(n);
      bolha::guarda<T, W>(g.a(), n, i,
                          vetor<T, W>([](int k) { return -k - 1; }));
      EXPECT_TRUE(g.zonas_intactas());
      for (std::ptrdiff_t j = 0; j < n; ++j) {
        const bool escrito = j >= i && j < i + W;
        EXPECT_EQ((g.a()[j]), (escrito ? static_cast<T>(-(j - i) - 1)
                                       : static_cast<T>(1000 + j)))
            << "at " << j;
      }
    }
  }
}

// Stage l * M + v (lane l of vector v) works, starting from T's least
// value, exactly when it is among the first `passos`.
TYPED_TEST(Blocos, CarriesStartTheFirstPassesOnly) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  constexpr int M = 3;
  for (std::ptrdiff_t passos = 1; passos <= std::ptrdiff_t{M} * W; ++passos) {
    bolha::Vetor<T, W> carga[M];
    bolha::prepara_cargas<T, W, M>(carga, passos);
    for (int v = 0; v < M; ++v)
      EXPECT_EQ((lanes<T, W>(carga[v])), (cada_lane<T, W>([&](int l) {
                  return l * M + v < passos ? MIN<T> : MAX<T>;
                })))
          << passos << " passes, vector " << v;
  }
}

// A sweep's first `passos` passes against the reference's, for every pass
// count the line holds, on array sizes around the line's length and its
// delay, with guard zones.
template <class T, class Varre>
void confere_varredura(Varre varre, int passos_da_linha, std::mt19937 &g) {
  for (const int n :
       {2, 3, passos_da_linha - 1, passos_da_linha, passos_da_linha + 1,
        2 * passos_da_linha + 3, 5 * passos_da_linha}) {
    if (n < 2)
      continue;
    for (const Forma forma :
         {Forma::aleatoria, Forma::extremos, Forma::decrescente}) {
      const std::vector<T> dados =
          teste::gera<T>(forma, static_cast<std::size_t>(n), g);
      for (int passos = 1; passos <= passos_da_linha && passos <= n - 1;
           ++passos) {
        SCOPED_TRACE(std::string(teste::nome(forma)) + ", n " +
                     std::to_string(n) + ", " + std::to_string(passos) +
                     " passes");
        std::vector<T> esperado = dados;
        bolha::ordena_referencia(esperado.data(), n, passos);
        const auto r =
            teste::ordena_entre_zonas(dados, [&](T *a, std::int32_t tamanho) {
              varre(a, tamanho, passos);
            });
        ASSERT_EQ(r.resultado, esperado);
        ASSERT_TRUE(r.antes_intacta) << "written before the array";
        ASSERT_TRUE(r.depois_intacta) << "written after the array";
      }
    }
  }
}

TYPED_TEST(Blocos, SemFilaMakesThePassesOfTheReference) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  std::mt19937 g(W);
  using Varredura = bolha::SemFila<T, W>;
  confere_varredura<T>(Varredura::template varre<1>, W, g);
  confere_varredura<T>(Varredura::template varre<3>, 3 * W, g);
}

// One group, a group that fills the line, and three groups, the last one
// short; the waiting line moved either way.
template <class T, int W, bolha::Descida D>
void confere_em_onda(std::mt19937 &g) {
  using Varredura = bolha::EmOnda<T, W, 2, D>;
  confere_varredura<T>(Varredura::template varre<1>, W, g);
  confere_varredura<T>(Varredura::template varre<2>, 2 * W, g);
  confere_varredura<T>(Varredura::template varre<5>, 5 * W, g);
}

TYPED_TEST(Blocos, EmOndaMakesThePassesOfTheReference) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  std::mt19937 g(W);
  {
    SCOPED_TRACE("shuffled down");
    confere_em_onda<T, W, bolha::Descida::embaralhada>(g);
  }
  {
    SCOPED_TRACE("down through memory");
    confere_em_onda<T, W, bolha::Descida::pela_memoria>(g);
  }
}

// The line: more passes than one sweep holds, in sweeps of every length.
TYPED_TEST(Blocos, TheLineChainsItsSweeps) {
  constexpr int W = TypeParam::W;
  using T = typename TypeParam::T;
  constexpr int M = 4;
  std::mt19937 g(W);
  for (const int n : {2, W * M, W * M + 1, 3 * W * M + 5}) {
    const std::vector<T> dados =
        teste::gera<T>(Forma::aleatoria, static_cast<std::size_t>(n), g);
    for (const int passos : {1, W, W * M, W * M + 1, n - 1}) {
      if (passos > n - 1)
        continue;
      SCOPED_TRACE("n " + std::to_string(n) + ", " + std::to_string(passos) +
                   " passes");
      std::vector<T> esperado = dados;
      bolha::ordena_referencia(esperado.data(), n, passos);
      using FazPassos = void (*)(T *, std::int32_t, std::int32_t);
      const std::pair<const char *, FazPassos> linhas[] = {
          {"SemFila", bolha::faz_passos_sistolicos<bolha::SemFila<T, W>, M>},
          {"EmOnda", bolha::faz_passos_sistolicos<bolha::EmOnda<T, W, 3>, M>},
          {"EmOnda through memory",
           bolha::faz_passos_sistolicos<
               bolha::EmOnda<T, W, 3, bolha::Descida::pela_memoria>, M>},
      };
      for (const auto &[nome, linha] : linhas) {
        std::vector<T> v = dados;
        linha(v.data(), n, passos);
        EXPECT_EQ((v), (esperado)) << nome;
      }
    }
  }
}

} // namespace
