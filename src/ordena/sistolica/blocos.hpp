// The vector building blocks of the systolic line: a vector of W lanes of
// a signed integer type T (32 bits, or 16 for data that span less than
// 2^16), and the few things the sweeps do with it.  Each is a compiler
// builtin or a vector operator, so it costs one instruction or two where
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

// Lanes one down, x coming in at the top: [v[1], ..., v[W-1], x].  A
// broadcast load and one two-source shuffle where the set has one across
// the whole vector (AVX-512's vpermt2d, NEON's ext after ld1r); SSE2 takes
// a few shuffles, cheap beside its 32-bit min and max, which take a
// compare and three logic instructions each.
template <class T, int W, std::size_t... I>
inline Vetor<T, W> desce_um(Vetor<T, W> v, Vetor<T, W> x,
                            std::index_sequence<I...> /*lanes*/) {
  return __builtin_shufflevector(v, x, (static_cast<int>(I) + 1)...);
}

template <class T, int W> inline Vetor<T, W> desce_um(Vetor<T, W> v, T x) {
  return desce_um<T, W>(v, todos<T, W>(x), std::make_index_sequence<W>{});
}

// SSE2 alone (x86-64's baseline) has no shuffle that moves 16-bit lanes
// across the vector's halves: GCC builds such a shuffle of 8 lanes from 8
// extracts and 8 inserts.  gira_um, which the 16-bit sweep there uses, is
// written for it from 64-bit lanes; from SSSE3 on (pshufb, palignr), and
// on other sets, the plain shuffle is better.
#if defined(__SSE2__) && !defined(__SSSE3__)
constexpr bool SO_SSE2 = true;
#else
constexpr bool SO_SSE2 = false;
#endif
template <class T, int W>
constexpr bool POR_METADES = SO_SSE2 && sizeof(T) == 2 && W == 8;

// Lanes one up, the top lane coming round to lane 0:
// [v[W-1], v[0], ..., v[W-2]].
template <class T, int W, std::size_t... I>
inline Vetor<T, W> gira_um(Vetor<T, W> v, std::index_sequence<I...> /*lanes*/) {
  return __builtin_shufflevector(v, v,
                                 (I == 0 ? W - 1 : static_cast<int>(I) - 1)...);
}

template <class T, int W> inline Vetor<T, W> gira_um(Vetor<T, W> v) {
  if constexpr (POR_METADES<T, W>) {
    // Seen as two 64-bit lanes, a shift of each by 16 bits, the bits
    // shifted out of one coming into the other: one shuffle of 64-bit
    // lanes, two shifts and an or.
    using Metades = Vetor<std::uint64_t, 2>;
    const auto m = reinterpret_cast<Metades>(v);
    const Metades de_baixo = __builtin_shufflevector(m, m, 1, 0);
    return reinterpret_cast<Vetor<T, W>>((m << 16) | (de_baixo >> 48));
  } else {
    return gira_um<T, W>(v, std::make_index_sequence<W>{});
  }
}

// v with x in lane 0.  A 128-bit vector takes it with one insert (SSE4.1's
// pinsrd, SSE2's pinsrw); a wider one with a broadcast and a blend, which ran
// faster than the insert there (it works on the low half, taken out and put
// back).
template <class T, int W> inline Vetor<T, W> com_primeiro(Vetor<T, W> v, T x) {
  if constexpr (sizeof(Vetor<T, W>) == 16) {
    v[0] = x;
    return v;
  } else {
    return indices<T, W>() == 0 ? todos<T, W>(x) : v;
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
