#include "teto.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>

namespace teto {
namespace {

constexpr int CADEIAS =
    12; // independent chains: more than min/max latency x throughput

template <int W> struct TipoVetor {
  typedef std::int32_t tipo __attribute__((vector_size(W * 4)));
};

// Each round, every chain takes one min and one max: W compare-exchanges.
// The empty asm makes the bounds unknown to the compiler at every round,
// so that it cannot fold the rounds into fewer.
template <int W>
__attribute__((always_inline)) inline double cadeias(long voltas) {
  using V = typename TipoVetor<W>::tipo;
  V a[CADEIAS];
  V b = V{} + 1;
  V c = V{} + 7;
  for (int i = 0; i < CADEIAS; ++i)
    a[i] = V{} + i;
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

bool sempre() { return true; }

#if BOLHA_X86
double sse2(long voltas) { return cadeias<4>(voltas); }
__attribute__((target("sse4.1"))) double sse41(long voltas) {
  return cadeias<4>(voltas);
}
__attribute__((target("avx2"))) double avx2(long voltas) {
  return cadeias<8>(voltas);
}
__attribute__((target("avx512f"))) double avx512(long voltas) {
  return cadeias<16>(voltas);
}
bool tem_sse41() { return __builtin_cpu_supports("sse4.1"); }
bool tem_avx2() { return __builtin_cpu_supports("avx2"); }
bool tem_avx512() { return __builtin_cpu_supports("avx512f"); }
#else
double vetor128(long voltas) { return cadeias<4>(voltas); }
#endif

constexpr Largura TODAS[] = {
#if BOLHA_X86
    {"sse2", 4, sse2, sempre},
    {"sse41", 4, sse41, tem_sse41},
    {"avx2", 8, avx2, tem_avx2},
    {"avx512", 16, avx512, tem_avx512},
#else
    {"128-bit", 4, vetor128, sempre},
#endif
};

} // namespace

const Largura *larguras(int &quantas) {
  quantas = static_cast<int>(std::size(TODAS));
  return TODAS;
}

Medida mede(const Largura &largura) {
  // 41 runs of about half a millisecond each at 100 G/s.
  double g[41];
  for (double &x : g)
    x = largura.mede(200'000);
  std::sort(std::begin(g), std::end(g));
  return {g[40], g[20]};
}

} // namespace teto
