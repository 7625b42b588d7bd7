// The vector building blocks of the systolic line: a vector of W 32-bit
// lanes, and the few things the sweeps do with it.  Each is a compiler
// builtin or a vector operator, so it costs one instruction or two where
// the instruction set has them (min and max: one each from SSE4.1, AVX2,
// AVX-512 and NEON, a compare and a blend on SSE2's baseline), except
// carrega and guarda at the array's ends, which go lane by lane.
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

template <int W> struct TipoVetor {
  typedef std::int32_t tipo
      __attribute__((vector_size(W * sizeof(std::int32_t))));
};
template <int W> using Vetor = typename TipoVetor<W>::tipo;

// The sentinels: a stage that starts with MENOS_INFINITO exchanges nothing
// at its first comparison, and one that holds MAIS_INFINITO lets every
// element through unchanged.
constexpr std::int32_t MENOS_INFINITO = -2147483647 - 1;
constexpr std::int32_t MAIS_INFINITO = 2147483647;

// x in every lane.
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

// Lane by lane: the compare-exchange's two outputs.
template <int W> inline Vetor<W> menor(Vetor<W> a, Vetor<W> b) {
  return a < b ? a : b;
}

template <int W> inline Vetor<W> maior(Vetor<W> a, Vetor<W> b) {
  return a < b ? b : a;
}

// The lanes in reverse order: [v[W-1], ..., v[0]].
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

} // namespace
} // namespace bolha
