// The vector building blocks of the systolic line (sistolica.hpp): a
// vector of W lanes of a signed integer type T (32 bits, or 16 for data
// that span less than 2^16), and the few things the sweeps do with it.
//
// Contract, each block's stated at it: troca is a stage's
// compare-exchange, lane by lane (the min passed on, the max kept as the
// carry); desce_um moves the stream one lane down; carrega and guarda
// read and write the array, sentinels standing for what lies outside it.
// The sweeps' invariant rests on these alone:
//
//   troca:     carga = [c0 .. cW-1], x = [x0 .. xW-1]
//              returns [min(c0,x0) .. min(cW-1,xW-1)]     passed on
//              carga = [max(c0,x0) .. max(cW-1,xW-1)]     kept
//   desce_um:  v = [v0 v1 .. vW-1], x   ->   [v1 .. vW-1 x]   (v0 leaves)
//
// Cost: each is a compiler builtin or a vector operator (troca, on SSE's
// 16-bit lanes, is written out), so it costs one instruction or two where
// the instruction set has them (min and max: one each from SSE4.1, AVX2,
// AVX-512 and NEON; on SSE2's baseline one each for 16-bit lanes, a
// compare and a blend for 32-bit ones), except carrega and guarda at the
// array's ends, which go lane by lane.
//
// The rule every header of the line keeps: it is compiled once per
// instruction set, in files built with that set enabled, so it must stay
// free of functions with external linkage (standard library ones
// included), or the linker could pick a copy built for a wider set than
// the running CPU has.  Everything is in an unnamed namespace and calls
// nothing but compiler builtins, so each kernel's object keeps its own
// copy; the test `simbolos_de_bolha_nucleos_O0` reads the objects' symbols
// and fails on anything but the kernels' entry points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace bolha {
namespace {

template <class T, int W> struct TipoVetor {
  typedef T tipo __attribute__((vector_size(W * sizeof(T))));
};
template <class T, int W> using Vetor = typename TipoVetor<T, W>::tipo;

// The sentinels, T's least and greatest values: a stage that starts with
// menos_infinito exchanges nothing at its first comparison, and one that
// holds mais_infinito lets every element through unchanged.
template <class T>
constexpr T mais_infinito = static_cast<T>((1ULL << (8 * sizeof(T) - 1)) - 1);
template <class T> constexpr T menos_infinito = -mais_infinito<T> - 1;

// x in every lane.
template <class T, int W> inline Vetor<T, W> todos(T x) {
  return Vetor<T, W>{} + x;
}

template <class T, int W, std::size_t... I>
inline Vetor<T, W> indices(std::index_sequence<I...> /*lanes*/) {
  return Vetor<T, W>{static_cast<T>(I)...};
}

// [0, 1, ..., W-1]
template <class T, int W> inline Vetor<T, W> indices() {
  return indices<T, W>(std::make_index_sequence<W>{});
}

// Lane by lane: the compare-exchange's two outputs.
template <class T, int W>
inline Vetor<T, W> menor(Vetor<T, W> a, Vetor<T, W> b) {
  return a < b ? a : b;
}

template <class T, int W>
inline Vetor<T, W> maior(Vetor<T, W> a, Vetor<T, W> b) {
  return a < b ? b : a;
}

// A stage's compare-exchange: returns min(carga, x), the stage's output,
// and leaves max(carga, x) in carga.  SSE's min and max overwrite an
// operand, so it takes a copy besides.  On SSE's 16-bit lanes (SSE2's
// pminsw and pmaxsw, the 16-bit twins of sse41 and of x86-64's baseline)
// it is written out, the copy always the carry's, so that each carry
// keeps its register from step to step: GCC 12 picks the operand to copy
// stage by stage, and loads the waiting vector twice for a copy.  On
// SSE4.1's 32-bit lanes the compiler's own form is the faster
// (doc/desempenho.md), so they keep it.  (With AVX, min and max take
// three operands and there is no copy.)
template <class T, int W>
inline Vetor<T, W> troca(Vetor<T, W> &carga, Vetor<T, W> x) {
#if defined(__SSE2__) && !defined(__AVX__)
  if constexpr (sizeof(Vetor<T, W>) == 16 && sizeof(T) == 2) {
    Vetor<T, W> c = carga;
    Vetor<T, W> baixo;
    __asm__("movdqa %1, %0\n\t"
            "pminsw %2, %0\n\t"
            "pmaxsw %2, %1"
            : "=&x"(baixo), "+x"(c)
            : "x"(x));
    carga = c;
    return baixo;
  }
#endif
  const Vetor<T, W> baixo = menor<T, W>(carga, x);
  carga = maior<T, W>(carga, x);
  return baixo;
}

// SSE2 alone (x86-64's baseline) has no shuffle that takes two vectors
// at a byte offset (SSSE3's palignr): GCC builds desce_um's plain shuffle
// there from six shuffles for 32-bit lanes and some twenty extracts,
// inserts and unpacks for 16-bit ones, so it is written for SSE2 from what
// SSE2 has.
#if defined(__SSE2__) && !defined(__SSSE3__)
constexpr bool SO_SSE2 = true;
#else
constexpr bool SO_SSE2 = false;
#endif

template <class T, int W, std::size_t... I>
inline Vetor<T, W> desce_um(Vetor<T, W> v, Vetor<T, W> x,
                            std::index_sequence<I...> /*lanes*/) {
  return __builtin_shufflevector(v, x, (static_cast<int>(I) + 1)...);
}

// SSE4.1 inserts a 32-bit lane straight from memory (pinsrd), as SSE2
// does a 16-bit one (pinsrw; SSE2's 32-bit lanes take two shufps
// instead, below), so on 128 bits a byte shift and that insert make
// desce_um in two instructions, where a broadcast and a shuffle take
// three: one fewer a step, in kernels whose rate is bounded by how many
// instructions a cycle the processor issues.
#if defined(__SSE2__)
constexpr bool INSERE_DA_MEMORIA = true;
#else
constexpr bool INSERE_DA_MEMORIA = false;
#endif

// Lanes one down, x coming in at the top: [v[1], ..., v[W-1], x].  Both
// sweeps end a step with it; the lane it drops, v[0], is the one they
// have finished.  A broadcast load and one two-source shuffle where the
// set has one across the whole vector (AVX-512's vpermt2d, NEON's ext
// after ld1r), two on AVX2 (vperm2i128 and vpalignr); on x86's 128 bits
// a byte shift and an insert from memory (SSE4.1's pinsrd, SSE2's pinsrw
// for 16-bit lanes), but two shufps on SSE2's 32-bit lanes.
template <class T, int W> inline Vetor<T, W> desce_um(Vetor<T, W> v, T x) {
  constexpr bool SSE2_128 = SO_SSE2 && sizeof(Vetor<T, W>) == 16;
  if constexpr (SSE2_128 && sizeof(T) == 4) {
    Vetor<T, W> z{};
    z[0] = x;
    const Vetor<T, W> alto = __builtin_shufflevector(z, v, 0, 0, 7, 7);
    return __builtin_shufflevector(v, alto, 1, 2, 6, 4);
  } else if constexpr (INSERE_DA_MEMORIA && sizeof(Vetor<T, W>) == 16) {
    Vetor<T, W> r =
        desce_um<T, W>(v, Vetor<T, W>{}, std::make_index_sequence<W>{});
    r[W - 1] = x;
    return r;
  } else {
    return desce_um<T, W>(v, todos<T, W>(x), std::make_index_sequence<W>{});
  }
}

// Elements a[i .. i + W) as a vector, mais_infinito past the end of the
// array.
template <class T, int W>
inline Vetor<T, W> carrega(const T *a, std::ptrdiff_t n, std::ptrdiff_t i) {
  Vetor<T, W> v;
  if (i + W <= n) {
    __builtin_memcpy(&v, a + i, sizeof v);
    return v;
  }
  for (int k = 0; k < W; ++k)
    v[k] = i + k < n ? a[i + k] : mais_infinito<T>;
  return v;
}

// Stores the lanes of v that fall on a[0 .. n); the others are sentinels.
template <class T, int W>
inline void guarda(T *a, std::ptrdiff_t n, std::ptrdiff_t i, Vetor<T, W> v) {
  if (i >= 0 && i + W <= n) {
    __builtin_memcpy(a + i, &v, sizeof v);
    return;
  }
  for (int k = 0; k < W; ++k)
    if (i + k >= 0 && i + k < n)
      a[i + k] = v[k];
}

} // namespace
} // namespace bolha
