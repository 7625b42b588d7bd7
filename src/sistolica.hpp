// Bubble sort as a systolic line of compare-exchange stages, several
// passes at once, written once for any vector width.
//
// One bubble pass is a stream: a carry starts with the first element, and
// each next element x meets it in the compare-exchange of the pair
// (j, j + 1): min(carry, x) is written back at j and max(carry, x) goes on
// as the carry.  Pass p + 1 may compare the pair (j, j + 1) as soon as
// pass p has moved past j + 1, so K passes run as a pipeline of K stages,
// each the carry of one pass, through which the elements flow.  Every
// stage makes every comparison of its pass, in the same order and with
// the same outcome, so the result is exactly that of K sequential passes.
//
// The K stages live in the lanes of M vectors of W lanes: stage k is lane
// k / M of vector k % M.  An element moves from vector v to vector v + 1
// in the same lane, so a step costs one min and one max per vector, and
// one lane shift only where it wraps from the last vector to the first.
//
// Sentinels remove the start and the drain: the stream is preceded by
// INT32_MIN values and followed by INT32_MAX values.  A pass over
// [INT32_MIN, x...] leaves the first element first and sorts the rest as
// it would have alone (the first comparison exchanges nothing, whatever
// x holds), and likewise INT32_MAX at the end stays at the end, so data
// holding those very values come out the same.  A stage whose carry is
// INT32_MAX lets every element through unchanged: that is how a sweep
// makes fewer than K passes when fewer are left.
//
// Cost: (n - 1) passes in ceil((n - 1) / K) sweeps of at most n + 2K
// steps.  Does not allocate; the extra storage is the carries, the stage
// inputs and the queue, 2M + 1 vectors, independent of n.
//
// This header is compiled once per instruction set, in files built with
// that set enabled.  It must stay free of functions with external linkage
// (standard library ones included), or the linker could pick a copy built
// for a wider set than the running CPU has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace bolha {
namespace {

template <int W> struct TipoVetor {
  typedef std::int32_t tipo
      __attribute__((vector_size(W * sizeof(std::int32_t))));
};
template <int W> using Vetor = typename TipoVetor<W>::tipo;

constexpr std::int32_t MENOS_INFINITO = -2147483647 - 1;
constexpr std::int32_t MAIS_INFINITO = 2147483647;

template <int W> inline Vetor<W> todos(std::int32_t x) {
  return Vetor<W>{} + x;
}

template <int W, std::size_t... I>
inline Vetor<W> indices(std::index_sequence<I...> /*lanes*/) {
  return Vetor<W>{static_cast<std::int32_t>(I)...};
}

// [0, 1, ..., W-1]
template <int W> inline Vetor<W> indices() {
  return indices<W>(std::make_index_sequence<W>{});
}

template <int W> inline Vetor<W> menor(Vetor<W> a, Vetor<W> b) {
  return a < b ? a : b;
}

template <int W> inline Vetor<W> maior(Vetor<W> a, Vetor<W> b) {
  return a < b ? b : a;
}

template <int W, std::size_t... I>
inline Vetor<W> invertido(Vetor<W> v, std::index_sequence<I...> /*lanes*/) {
  return __builtin_shufflevector(v, v, (W - 1 - static_cast<int>(I))...);
}

template <int W> inline Vetor<W> invertido(Vetor<W> v) {
  return invertido<W>(v, std::make_index_sequence<W>{});
}

// Lanes of `baixo` one up, lane 0 taken from the top lane of `cima`:
// [cima[W-1], baixo[0], ..., baixo[W-2]].
template <int W, std::size_t... I>
inline Vetor<W> sobe_um(Vetor<W> baixo, Vetor<W> cima,
                        std::index_sequence<I...> /*lanes*/) {
  return __builtin_shufflevector(
      baixo, cima, (I == 0 ? 2 * W - 1 : static_cast<int>(I) - 1)...);
}

template <int W> inline Vetor<W> sobe_um(Vetor<W> baixo, Vetor<W> cima) {
  return sobe_um<W>(baixo, cima, std::make_index_sequence<W>{});
}

// Elements a[i .. i + W) as a vector, INT32_MAX past the end of the array.
template <int W>
inline Vetor<W> carrega(const std::int32_t *a, std::ptrdiff_t n,
                        std::ptrdiff_t i) {
  Vetor<W> v;
  if (i + W <= n) {
    __builtin_memcpy(&v, a + i, sizeof v);
    return v;
  }
  for (int k = 0; k < W; ++k)
    v[k] = i + k < n ? a[i + k] : MAIS_INFINITO;
  return v;
}

// Stores the lanes of v that fall on a[0 .. n); the others are sentinels.
template <int W>
inline void guarda(std::int32_t *a, std::ptrdiff_t n, std::ptrdiff_t i,
                   Vetor<W> v) {
  if (i >= 0 && i + W <= n) {
    __builtin_memcpy(a + i, &v, sizeof v);
    return;
  }
  for (int k = 0; k < W; ++k)
    if (i + k >= 0 && i + k < n)
      a[i + k] = v[k];
}

// Makes `passos` (1 <= passos <= M * W) bubble passes over a[0 .. n).
template <int W, int M>
inline void varredura(std::int32_t *a, std::ptrdiff_t n,
                      std::ptrdiff_t passos) {
  static_assert(M >= 1 && W >= 2);
  constexpr int K = M * W;
  Vetor<W> carga[M];   // the carry of each stage
  Vetor<W> entrada[M]; // what each stage takes in at this step
  // Stage l * M + v works when it is one of the first `passos`; the others
  // hold INT32_MAX and so let everything through.
  const auto limite = static_cast<std::int32_t>(passos);
  for (int v = 0; v < M; ++v) {
    carga[v] = indices<W>() * M + v < limite ? todos<W>(MENOS_INFINITO)
                                             : todos<W>(MAIS_INFINITO);
    entrada[v] = todos<W>(MENOS_INFINITO);
  }

  // The stream element taken in at step s meets stage 0 at step s + 1 and
  // leaves the last stage at step s + K; after `passos` working stages
  // its place in the array is `passos` lower.  So step s finishes the
  // element at s - atraso.
  const std::ptrdiff_t atraso = K + passos;
  for (std::ptrdiff_t s = 0; s < n + atraso; s += W) {
    // Lane W-1 holds the next element to take in; each step shifts the
    // lanes up and drops the finished element into lane 0, so after W
    // steps the vector holds W finished elements, last first.
    Vetor<W> fila = invertido<W>(carrega<W>(a, n, s));
#pragma GCC unroll 64
    for (int passo = 0; passo < W; ++passo) {
      Vetor<W> saida[M];
#pragma GCC unroll 64
      for (int v = 0; v < M; ++v) {
        saida[v] = menor<W>(carga[v], entrada[v]);
        carga[v] = maior<W>(carga[v], entrada[v]);
      }
#pragma GCC unroll 64
      for (int v = M - 1; v > 0; --v)
        entrada[v] = saida[v - 1];
      const Vetor<W> ultima = saida[M - 1];
      entrada[0] = sobe_um<W>(ultima, fila);
      fila = sobe_um<W>(fila, ultima);
    }
    // Writes land at least K places behind the reads, on elements the
    // line has already taken in.
    guarda<W>(a, n, s - atraso, invertido<W>(fila));
  }
}

constexpr int pelo_menos_um(int x) { return x > 1 ? x : 1; }

// Picks a shorter line, of a half or a quarter of the vectors or of one,
// when it still makes `passos` passes in one sweep, so the last sweep of
// a small array does not pay for idle stages.
template <int W, int M>
inline void varredura_ajustada(std::int32_t *a, std::ptrdiff_t n,
                               std::ptrdiff_t passos) {
  constexpr int METADE = pelo_menos_um(M / 2);
  constexpr int QUARTO = pelo_menos_um(M / 4);
  if (passos <= W)
    varredura<W, 1>(a, n, passos);
  else if (passos <= std::ptrdiff_t{QUARTO} * W)
    varredura<W, QUARTO>(a, n, passos);
  else if (passos <= std::ptrdiff_t{METADE} * W)
    varredura<W, METADE>(a, n, passos);
  else
    varredura<W, M>(a, n, passos);
}

// The whole sort: tamanho - 1 passes, K at a time.
template <int W, int M>
inline void ordena_sistolica(std::int32_t *a, std::int32_t tamanho) {
  const std::ptrdiff_t n = tamanho;
  for (std::ptrdiff_t faltam = n - 1; faltam > 0;) {
    constexpr std::ptrdiff_t K = std::ptrdiff_t{M} * W;
    const std::ptrdiff_t passos = faltam < K ? faltam : K;
    varredura_ajustada<W, M>(a, n, passos);
    faltam -= passos;
  }
}

} // namespace
} // namespace bolha
