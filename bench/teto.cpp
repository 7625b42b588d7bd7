#include "teto.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>

namespace teto {
namespace {

constexpr int CADEIAS =
    12; // independent chains: more than min/max latency x throughput

template <class T, int W> struct TipoVetor {
  typedef T tipo __attribute__((vector_size(W * sizeof(T))));
};

// Each round, every chain takes one min and one max: W compare-exchanges.
// The empty asm makes the bounds unknown to the compiler at every round,
// so that it cannot fold the rounds into fewer.
template <class T, int W>
__attribute__((always_inline)) inline double cadeias(long voltas) {
  using V = typename TipoVetor<T, W>::tipo;
  V a[CADEIAS];
  V b = V{} + 1;
  V c = V{} + 7;
  for (int i = 0; i < CADEIAS; ++i)
    a[i] = V{} + static_cast<T>(i);
  const auto inicio = std::chrono::steady_clock::now();
  for (long k = 0; k < voltas; ++k) {
#pragma GCC unroll 16
    for (int i = 0; i < CADEIAS; ++i) {
      a[i] = a[i] < b ? a[i] : b;
      a[i] = a[i] < c ? c : a[i];
    }
    asm volatile("" : "+v"(b), "+v"(c));
  }
  const std::chrono::duration<double> s =
      std::chrono::steady_clock::now() - inicio;
  V soma = a[0];
  for (int i = 1; i < CADEIAS; ++i)
    soma += a[i];
  asm volatile("" : : "v"(soma)); // the chains' results are used
  return static_cast<double>(voltas) * CADEIAS * W / s.count() / 1e9;
}

// Each round, one vector of elements goes through ELOS compare-exchanges
// in a row, each stage's min the next one's input, as in a bubble pass:
// ELOS * W compare-exchanges, and one xor that keeps the last min.  The
// rounds overlap only through the carries, which is all the freedom a
// kernel's chained step gives the processor.
constexpr int ELOS = 10;

template <class T, int W>
__attribute__((always_inline)) inline double corrente(long voltas) {
  using V = typename TipoVetor<T, W>::tipo;
  T entradas[256];
  for (int i = 0; i < 256; ++i)
    entradas[i] = static_cast<T>(i * 7919);
  V carga[ELOS];
  for (int i = 0; i < ELOS; ++i)
    carga[i] = V{} + static_cast<T>(3 * i);
  V saida{};
  const auto inicio = std::chrono::steady_clock::now();
  for (long k = 0; k < voltas; ++k) {
    V x = V{} + entradas[k & 255];
#pragma GCC unroll 16
    for (int i = 0; i < ELOS; ++i) {
      const V menor = x < carga[i] ? x : carga[i];
      carga[i] = x < carga[i] ? carga[i] : x;
      x = menor;
    }
    saida ^= x;
  }
  const std::chrono::duration<double> s =
      std::chrono::steady_clock::now() - inicio;
  V soma = saida;
  for (int i = 0; i < ELOS; ++i)
    soma += carga[i];
  asm volatile("" : : "v"(soma)); // the carries are used
  return static_cast<double>(voltas) * ELOS * W / s.count() / 1e9;
}

template <class T, int W>
__attribute__((always_inline)) inline double mede_forma(long voltas,
                                                        Forma forma) {
  return forma == Forma::independentes ? cadeias<T, W>(voltas)
                                       : corrente<T, W>(voltas);
}

bool sempre() { return true; }

using std::int16_t;
using std::int32_t;

#if BOLHA_X86
double sse2(long voltas, Forma forma) {
  return mede_forma<int32_t, 4>(voltas, forma);
}
double sse2_16(long voltas, Forma forma) {
  return mede_forma<int16_t, 8>(voltas, forma);
}
__attribute__((target("sse4.1"))) double sse41(long voltas, Forma forma) {
  return mede_forma<int32_t, 4>(voltas, forma);
}
__attribute__((target("sse4.1"))) double sse41_16(long voltas, Forma forma) {
  return mede_forma<int16_t, 8>(voltas, forma);
}
__attribute__((target("avx2"))) double avx2(long voltas, Forma forma) {
  return mede_forma<int32_t, 8>(voltas, forma);
}
__attribute__((target("avx2"))) double avx2_16(long voltas, Forma forma) {
  return mede_forma<int16_t, 16>(voltas, forma);
}
__attribute__((target("avx512f,avx512bw"))) double avx512(long voltas,
                                                          Forma forma) {
  return mede_forma<int32_t, 16>(voltas, forma);
}
__attribute__((target("avx512f,avx512bw"))) double avx512_16(long voltas,
                                                             Forma forma) {
  return mede_forma<int16_t, 32>(voltas, forma);
}
bool tem_sse41() { return __builtin_cpu_supports("sse4.1"); }
bool tem_avx2() { return __builtin_cpu_supports("avx2"); }
bool tem_avx512() {
  return __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw");
}
#else
double vetor128(long voltas, Forma forma) {
  return mede_forma<int32_t, 4>(voltas, forma);
}
double vetor128_16(long voltas, Forma forma) {
  return mede_forma<int16_t, 8>(voltas, forma);
}
#endif

constexpr Largura TODAS[] = {
#if BOLHA_X86
    {"sse2", 32, 4, sse2, sempre},
    {"sse2", 16, 8, sse2_16, sempre},
    {"sse41", 32, 4, sse41, tem_sse41},
    {"sse41", 16, 8, sse41_16, tem_sse41},
    {"avx2", 32, 8, avx2, tem_avx2},
    {"avx2", 16, 16, avx2_16, tem_avx2},
    {"avx512", 32, 16, avx512, tem_avx512},
    {"avx512", 16, 32, avx512_16, tem_avx512},
#else
    {"128-bit", 32, 4, vetor128, sempre},
    {"128-bit", 16, 8, vetor128_16, sempre},
#endif
};

} // namespace

const Largura *larguras(int &quantas) {
  quantas = static_cast<int>(std::size(TODAS));
  return TODAS;
}

Medida mede(const Largura &largura, Forma forma) {
  // 41 runs of about half a millisecond each at 100 G/s.
  double g[41];
  for (double &x : g)
    x = largura.mede(200'000, forma);
  std::sort(std::begin(g), std::end(g));
  return {g[40], g[20]};
}

} // namespace teto
