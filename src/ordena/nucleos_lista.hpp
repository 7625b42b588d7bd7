// Every kernel built for this target: its line (LINHA_NAME), its function
// (faz_passos_NAME) and its 16-bit twin's (faz_passos_curtos_NAME, on
// LINHA_CURTA_NAME), each defined in nucleo_NAME.cpp, which is built with
// its instruction set enabled; its row in the table is in nucleos.cpp.
// Call one only on a CPU that has what its row needs.  Which kernels a
// target has follows its processor family, under the same conditions as
// their lines in src/ordena/CMakeLists.txt.
//
// The contract of every kernel and twin is the one of FazPassos
// (nucleos.hpp): the first `passos` bubble passes, each pair exchanged
// exactly when the reference (referencia.hpp) exchanges it, so that after
// any k passes the array is the reference's after k.  The vector kernels
// get that from the sweep in sistolica.hpp, a line of `lanes * vetores`
// compare-exchange stages, one pass each; their files choose the sweep's
// form and say why.  A twin has twice the lanes in the same registers and
// the same number of vectors unless its line says otherwise.
//
// Cost of a vector kernel on n elements: the whole sort is n - 1 passes
// in ceil((n - 1) / K) sweeps, K = lanes * vetores; a sweep is at most
// n + T + K steps (rounded up to a multiple of the lanes), T the steps an
// element takes to cross the line (the sweep's TRAVESSIA), and each step
// makes one compare-exchange in every lane of every vector: vetores mins,
// vetores maxes and one lane shift.  The last sweep of a sort with fewer
// passes left takes the shortest of one vector, a quarter, a half or the
// whole line that makes them.  Each file states its K and T.
//
// The lines are here rather than in the kernels' files so that the table
// is a constant, made at compile time; each file says why its line has
// that shape.
#pragma once

#include "ordena/nucleos.hpp"

// Defined together, with the kernels' library (src/ordena/CMakeLists.txt).
#ifndef BOLHA_X86
#error "the processor family (cmake/processador.cmake) is not defined"
#endif

namespace bolha {

#if BOLHA_X86
inline constexpr Linha LINHA_AVX512{16, 12};
inline constexpr Linha LINHA_CURTA_AVX512{32, 12};
FazPassos faz_passos_avx512;
FazPassosCurtos faz_passos_curtos_avx512;

inline constexpr Linha LINHA_AVX2{8, 12};
inline constexpr Linha LINHA_CURTA_AVX2{16, 12};
FazPassos faz_passos_avx2;
FazPassosCurtos faz_passos_curtos_avx2;

inline constexpr Linha LINHA_SSE41{4, 10};
inline constexpr Linha LINHA_CURTA_SSE41{8, 10};
FazPassos faz_passos_sse41;
FazPassosCurtos faz_passos_curtos_sse41;
#endif

#if BOLHA_ARM32
inline constexpr Linha LINHA_NEON{4, 6};
inline constexpr Linha LINHA_CURTA_NEON{8, 6};
FazPassos faz_passos_neon;
FazPassosCurtos faz_passos_curtos_neon;
#endif

#if BOLHA_VETORIAL
// As many vectors as the target's registers hold (nucleo_vetorial.cpp):
// AArch64 has 32, the others 16.
#if BOLHA_AARCH64
inline constexpr Linha LINHA_VETORIAL{4, 8};
inline constexpr Linha LINHA_CURTA_VETORIAL{8, 8};
#else
inline constexpr Linha LINHA_VETORIAL{4, 6};
inline constexpr Linha LINHA_CURTA_VETORIAL{8, 12};
#endif
FazPassos faz_passos_vetorial;
FazPassosCurtos faz_passos_curtos_vetorial;
#endif

// One pass at a time; no twin.
inline constexpr Linha LINHA_ESCALAR{1, 1};
FazPassos faz_passos_escalar;

} // namespace bolha
