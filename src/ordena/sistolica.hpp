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
// Cost: p passes in ceil(p / K) sweeps of at most n + 2K steps each; the
// whole sort is p = n - 1.  Does not allocate; the extra storage, on the
// stack and independent of n, is ComFila's carries, stage inputs and queue
// (2M + 1 vectors), or EmOnda's carries, group inputs and waiting line
// (M + ceil(M / group) + W vectors, and two W-element bounce buffers).
//
// This header is compiled once per instruction set, in files built with
// that set enabled.  It must stay free of functions with external linkage
// (standard library ones included), or the linker could pick a copy built
// for a wider set than the running CPU has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "nucleos.hpp"

namespace bolha {
// Unnamed, and calling nothing but compiler builtins: that is how the rule
// above is kept.  Everything here, templates and class members included,
// has internal linkage, so each kernel's object keeps its own copy built
// for its own instruction set.  The test `simbolos_de_bolha_nucleos_O0` reads
// the objects' symbols and fails on anything but the kernels' entry points.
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

// Lanes one up, the top lane coming round to lane 0:
// [v[W-1], v[0], ..., v[W-2]].
template <int W, std::size_t... I>
inline Vetor<W> gira_um(Vetor<W> v, std::index_sequence<I...> /*lanes*/) {
  return __builtin_shufflevector(v, v,
                                 (I == 0 ? W - 1 : static_cast<int>(I) - 1)...);
}

template <int W> inline Vetor<W> gira_um(Vetor<W> v) {
  return gira_um<W>(v, std::make_index_sequence<W>{});
}

// v with x in lane 0.  A 128-bit vector takes it with one insert (SSE4.1's
// pinsrd); a wider one with a broadcast and a blend, which ran faster
// than the insert there (it works on the low half, taken out and put
// back).
template <int W> inline Vetor<W> com_primeiro(Vetor<W> v, std::int32_t x) {
  if constexpr (W == 4) {
    v[0] = x;
    return v;
  } else {
    return indices<W>() == 0 ? todos<W>(x) : v;
  }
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

constexpr int no_maximo(int x, int limite) { return x < limite ? x : limite; }

// The carries of a line of M vectors that makes `passos` of its M * W
// passes: stage l * M + v (lane l of vector v) works when it is one of
// the first `passos` and starts with INT32_MIN; the others hold INT32_MAX
// and so let everything through.
template <int W, int M>
inline void prepara_cargas(Vetor<W> (&carga)[M], std::ptrdiff_t passos) {
  const auto limite = static_cast<std::int32_t>(passos);
  for (int v = 0; v < M; ++v)
    carga[v] = indices<W>() * M + v < limite ? todos<W>(MENOS_INFINITO)
                                             : todos<W>(MAIS_INFINITO);
}

// A sweep that moves the stream a vector a step, with a queue and two
// two-source shuffles a step: for instruction sets that shuffle across
// two whole vectors in one instruction (AVX-512, NEON, and SSE2's
// baseline, where nothing else is to be had).
template <int W> struct ComFila {
  static constexpr int LANES = W;

  // Makes `passos` (1 <= passos <= M * W) bubble passes over a[0 .. n).
  template <int M>
  static void varre(std::int32_t *a, std::ptrdiff_t n, std::ptrdiff_t passos) {
    static_assert(M >= 1 && W >= 2);
    constexpr int K = M * W;
    Vetor<W> carga[M];   // the carry of each stage
    Vetor<W> entrada[M]; // what each stage takes in at this step
    prepara_cargas<W, M>(carga, passos);
    for (int v = 0; v < M; ++v)
      entrada[v] = todos<W>(MENOS_INFINITO);

    // Invariant: the step that takes in a[s] finishes a[s - atraso].  The
    // element taken in at step s meets stage 0 at step s + 1 and leaves
    // the last stage at step s + K; after `passos` working stages its
    // place in the array is `passos` lower.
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
      // By the invariant, writes land at least K places behind the reads,
      // on elements the line has already taken in.
      guarda<W>(a, n, s - atraso, invertido<W>(fila));
    }
  }
};

// The same passes, for instruction sets without a shuffle that takes two
// vectors across their whole width in one instruction (AVX2, SSE4.1),
// where the queue of ComFila costs two such shuffles a step, one of them
// chained from step to step, and where 16 registers hold too few stages
// for the latency of min and max to be hidden.
//
// Here an element goes through a group of VETORES_POR_GRUPO vectors of its
// lane in one step (vector v's output is vector v + 1's input at once), so
// only the first stage of a group needs a register for its input: the
// registers hold M carries and one input per group, and M can be nearly
// twice as large.  (Groups, rather than one run through all M vectors,
// keep the chain that a step adds short enough for the processor to
// overlap the steps.)  At the end of a step the last vector's output is
// rotated one lane up (one single-source shuffle): the lane that came
// round to lane 0 has left the line and is written straight to its place,
// and the next element of the stream is put into lane 0.  That vector is
// the next input of vector 0, for the stages of lane l + 1; it waits W
// steps in `linha`, in memory, so that the chain it closes (the shuffle,
// the insert, a store and a load) is never what a step waits for.
template <int W, int VETORES_POR_GRUPO> struct EmOnda {
  static constexpr int LANES = W;

  // Makes `passos` (1 <= passos <= M * W) bubble passes over a[0 .. n).
  template <int M>
  static void varre(std::int32_t *a, std::ptrdiff_t n, std::ptrdiff_t passos) {
    constexpr int POR_GRUPO = no_maximo(VETORES_POR_GRUPO, M);
    static_assert(M >= 1 && W >= 2 && POR_GRUPO >= 1);
    constexpr int GRUPOS = (M + POR_GRUPO - 1) / POR_GRUPO; // a count
    Vetor<W> carga[M];
    prepara_cargas<W, M>(carga, passos);
    Vetor<W> entrada_do_grupo[GRUPOS]; // of each group's first vector
    for (int g = 0; g < GRUPOS; ++g)
      entrada_do_grupo[g] = todos<W>(MENOS_INFINITO);
    Vetor<W> linha[W]; // the next inputs of vector 0, one per step of a round
    for (int p = 0; p < W; ++p)
      linha[p] = todos<W>(MENOS_INFINITO);

    // Invariant: the step that takes in a[s] finishes a[s - atraso].  Every
    // stage still sees its whole stream in order; only the time an element
    // takes to cross the line differs from ComFila's: W steps before each
    // of the W lanes and one more step for each of the GRUPOS - 1 group
    // boundaries of a lane, and `passos` places lower at the end.
    const std::ptrdiff_t atraso = std::ptrdiff_t{W} * (W + GRUPOS - 1) + passos;
    std::int32_t entra[W]{}; // near the ends: the stream's elements, padded
    std::int32_t sai[W]{};   // near the ends: what the steps finish
    for (std::ptrdiff_t s = 0; s < n + atraso; s += W) {
      // Away from the ends the steps read and write the array itself; near
      // them, through entra and sai, copied with bounds.
      const bool dentro = s + W <= n && s >= atraso;
      const std::int32_t *fonte = entra;
      std::int32_t *destino = sai;
      if (dentro) {
        fonte = a + s;
        destino = a + (s - atraso);
      } else {
        const Vetor<W> proximos = carrega<W>(a, n, s);
        __builtin_memcpy(entra, &proximos, sizeof entra);
      }
#pragma GCC unroll 64
      for (int passo = 0; passo < W; ++passo) {
        Vetor<W> x = linha[passo];
        Vetor<W> proximo[GRUPOS]; // what each group hands on to the next
#pragma GCC unroll 64
        for (int v = 0; v < M; ++v) {
          if (v > 0 && v % POR_GRUPO == 0) { // a new group: its input is one
            proximo[v / POR_GRUPO] = x;      // step old
            x = entrada_do_grupo[v / POR_GRUPO];
          }
          const Vetor<W> baixo = menor<W>(carga[v], x);
          carga[v] = maior<W>(carga[v], x);
          x = baixo;
        }
#pragma GCC unroll 64
        for (int g = 1; g < GRUPOS; ++g)
          entrada_do_grupo[g] = proximo[g];
        const Vetor<W> girado = gira_um<W>(x);
        // Lane 0 alone: a plain store of one element.
        __builtin_memcpy(destino + passo, &girado, sizeof(std::int32_t));
        linha[passo] = com_primeiro<W>(girado, fonte[passo]);
      }
      // By the invariant, writes land at least W * W places behind the
      // reads.
      if (!dentro) {
        Vetor<W> feitos;
        __builtin_memcpy(&feitos, sai, sizeof feitos);
        guarda<W>(a, n, s - atraso, feitos);
      }
    }
  }
};

// One sweep of `passos` passes on the shortest line that makes them: one
// vector, a quarter, a half or all M vectors, so the last sweep of a
// small array does not pay for idle stages.
template <class Varredura, int M>
inline void varredura_ajustada(std::int32_t *a, std::ptrdiff_t n,
                               std::ptrdiff_t passos) {
  constexpr std::ptrdiff_t W = Varredura::LANES;
  constexpr int METADE = vetores_da_fracao(M, 2);
  constexpr int QUARTO = vetores_da_fracao(M, 4);
  if (passos <= W)
    Varredura::template varre<1>(a, n, passos);
  else if (passos <= QUARTO * W)
    Varredura::template varre<QUARTO>(a, n, passos);
  else if (passos <= METADE * W)
    Varredura::template varre<METADE>(a, n, passos);
  else
    Varredura::template varre<M>(a, n, passos);
}

// The first `passos` bubble passes over a[0 .. tamanho), M * W at a time on
// a line of M vectors; the whole sort is passos = tamanho - 1.
template <class Varredura, int M>
inline void passos_sistolicos(std::int32_t *a, std::int32_t tamanho,
                              std::int32_t passos) {
  constexpr std::ptrdiff_t K = std::ptrdiff_t{M} * Varredura::LANES;
  const std::ptrdiff_t n = tamanho;
  for (std::ptrdiff_t faltam = passos; faltam > 0;) {
    const std::ptrdiff_t agora = faltam < K ? faltam : K;
    varredura_ajustada<Varredura, M>(a, n, agora);
    faltam -= agora;
  }
}

} // namespace
} // namespace bolha
