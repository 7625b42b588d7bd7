// A number's ten decimal digits, the low eight in SSE2 vectors, for
// x86-64, whose baseline has them: all eight at once in 16-bit lanes,
// where two at a time take four dependent steps of scalar work.  The writer
// includes the one instrucoes.hpp chooses.
#pragma once

#include <cstdint>

#include <emmintrin.h>

#include "dez.hpp"

namespace bolha {
namespace {

// The eight digits of u < 10^8, leading zeros included, as ASCII, the
// first in the lowest byte.
inline std::uint64_t oito_digitos(std::uint32_t u) {
  // The two halves of four digits: u / 10^4 as u * ceil(2^45 / 10^4)
  // >> 45, exact below 10^8.
  const auto alto =
      static_cast<std::uint32_t>((std::uint64_t{u} * 3518437209) >> 45);
  const std::uint32_t baixo = u - alto * 10000;
  // Each half 4 times over, in four 16-bit lanes (4 * 9999 fits).
  constexpr std::uint64_t QUATRO_VEZES = 0x0004000400040004;
  const std::uint64_t primeira = alto * QUATRO_VEZES;
  const std::uint64_t segunda = baixo * QUATRO_VEZES;
  const __m128i x = _mm_set_epi64x(static_cast<long long>(segunda),
                                   static_cast<long long>(primeira));
  // Lane k of a half: its quotient by 10^(3 - k), as floor(4x c / 2^16),
  // then times s / 2^16, a shift: floor(x c / 2^(14 + r)), s = 2^(16 - r),
  // c = ceil(2^(14 + r) / 10^(3 - k)) with r as large as keeps c in 16
  // bits.  Exact for every half up to 9999 (the tests write each).
  const __m128i c =
      _mm_set_epi16(-32768, -13107, -23591, -31981, -32768, -13107, -23591,
                    -31981); // 32768, 52429, 41945, 33555, unsigned
  const __m128i s = _mm_set_epi16(-32768, 2048, 256, 32, -32768, 2048, 256, 32);
  const __m128i q = _mm_mulhi_epu16(_mm_mulhi_epu16(x, c), s);
  // Digit k is quotient k less ten times quotient k - 1, which the shift
  // moves up a lane (and 0 into lane 0 of each half).
  const __m128i antes =
      _mm_slli_epi64(_mm_mullo_epi16(q, _mm_set1_epi16(10)), 16);
  const __m128i digitos = _mm_sub_epi16(q, antes);
  const __m128i ascii =
      _mm_add_epi8(_mm_packus_epi16(digitos, digitos), _mm_set1_epi8('0'));
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(ascii));
}

// The ten digits of u: the top two from the table, the low eight in the
// vector.
inline Dez dez_digitos(std::uint32_t u) {
  const std::uint32_t alto = u / 100000000;
  return {PARES[alto], oito_digitos(u - alto * 100000000)};
}

} // namespace
} // namespace bolha
