// The common word in SSE2 vectors, for x86-64, whose baseline has them:
// its end found with one compare of sixteen bytes, the sign among them,
// and its digits worked out with two multiply-adds.  The next word's
// place waits on this one's end, so the end is found first, from one
// load, and the value beside it.  Compiled only where instrucoes.hpp
// chooses it.
#include "instrucoes.hpp"

#if BOLHA_CONSOLE_SSE2
#include "atalho.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include <emmintrin.h>

namespace bolha {
namespace {

// One table for the two bytes a word is judged by.  Its first byte: what
// it puts before the digits, nothing (a digit), a sign, or, for any other
// byte, more than a word of sixteen bytes holds.  The byte after it:
// whether it is whitespace, ESPACO set.  A table, not tests: signs come
// at random, and a branch on them would guess wrong half the time.
constexpr std::uint8_t ESPACO = 128;
constexpr auto CLASSE = [] {
  std::array<std::uint8_t, 256> classe{};
  for (int c = 0; c < 256; ++c)
    classe[static_cast<std::size_t>(c)] = espaco(c) ? ESPACO : 64;
  for (std::size_t c = '0'; c <= '9'; ++c)
    classe[c] = 0;
  classe['+'] = 1;
  classe['-'] = 1;
  return classe;
}();

// Sixteen bytes of 0 then sixteen of 0xFF: from MEUS + n, the last n
// bytes of a vector kept.
alignas(32) constexpr unsigned char MEUS[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

__m128i carrega(const unsigned char *p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

// Where the word at p ends: the first byte after p[0] that is no digit
// (p[0] may be the sign), 16 when there is none.
std::size_t fim_da_palavra(const unsigned char *p) {
  const __m128i d = _mm_sub_epi8(carrega(p), _mm_set1_epi8('0'));
  const __m128i digitos = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
  const auto marcas = static_cast<unsigned>(_mm_movemask_epi8(digitos));
  // Bit 16 up is set in ~marcas: the count is never of zero.
  return static_cast<std::size_t>(__builtin_ctz(~(marcas | 1U)));
}

// The value of the n digits (1 to 10) that end just before q, from the
// sixteen bytes before it: the bytes before the digits are dropped, pairs
// of digits made in 16-bit lanes, fours and eights by multiply-adds.
std::uint64_t valor(const unsigned char *q, std::size_t n) {
  __m128i d = _mm_sub_epi8(carrega(q - 16), _mm_set1_epi8('0'));
  d = _mm_and_si128(d, carrega(MEUS + n));
  // A lane holds a pair as a + 256 b, a the first digit.  Times 2561 it is
  // 256 (10 a + b) + a modulo 2^16, since 2561 * 256 = 10 * 2^16 + 256:
  // one multiply and a shift make the pair.  (Told the constant, GCC
  // would build the multiply from four shifts and adds.)
  __m128i por_2561 = _mm_set1_epi16(2561);
  __asm__("" : "+x"(por_2561));
  const __m128i pares = _mm_srli_epi16(_mm_mullo_epi16(d, por_2561), 8);
  const __m128i quatros = _mm_madd_epi16(pares, _mm_set1_epi32(100 | 1 << 16));
  // At most 9999 each: they fit in 16 bits.
  const __m128i oitos = _mm_madd_epi16(_mm_packs_epi32(quatros, quatros),
                                       _mm_set1_epi32(10000 | 1 << 16));
  const auto dois = static_cast<std::uint64_t>(_mm_cvtsi128_si64(oitos));
  return (dois & 0xFFFFFFFF) * 100000000 + (dois >> 32);
}

// The common word right at the read position, with no whitespace before
// it and 17 bytes from it in the buffer, as a large input nearly always
// has it: taken, with the one whitespace byte after it; for anything
// else, false with nothing consumed.  Reads p[0 .. 17), and q[-16 .. 0)
// after the word's last digit: the buffer holds Leitor::ANTES bytes
// before the first one read.
[[gnu::always_inline]] inline bool direta(Leitor &l, Palavra &palavra) {
  if (l.fim - l.inicio < 17)
    return false;
  const unsigned char *const p = l.buffer + l.inicio;
  const std::size_t fim = fim_da_palavra(p);
  // Whitespace first, like any byte but a digit or a sign, leaves no n.
  const std::size_t n = fim - CLASSE[p[0]];
  if (n - 1 >= 10 || (CLASSE[p[fim]] & ESPACO) == 0)
    return false;
  // Ten digits at most: in 64 bits, signed, nothing overflows.
  const auto magnitude = static_cast<std::int64_t>(valor(p + fim, n));
  const std::int64_t negativo = p[0] == '-';
  // Up to 2^31 - 1, or 2^31 with the minus sign ("-0" too).
  if (magnitude - negativo > INT32_MAX)
    return false;
  // Negated without a branch, (x ^ -1) + 1 = -x: signs come at random.
  const std::int64_t com_sinal = (magnitude ^ -negativo) + negativo;
  l.inicio += fim + 1;
  palavra = {Tipo::inteiro, static_cast<std::int32_t>(com_sinal)};
  return true;
}

// Any common word, after the whitespace before it, with 17 bytes from it
// in the buffer; else false with only that whitespace consumed.
bool com_espacos(Leitor &l, Palavra &palavra) {
  // The whitespace is consumed whether the word is taken or not.
  l.inicio = static_cast<std::size_t>(atalho::palavra(l) - l.buffer);
  return direta(l, palavra);
}

// What direta leaves: a word after whitespace, or near the buffer's end,
// or any other word.
[[gnu::noinline]] Palavra devagar(Leitor &l) {
  if (Palavra palavra{}; com_espacos(l, palavra))
    return palavra;
  return palavra_qualquer(l);
}

} // namespace

bool palavra_comum(Leitor &l, Palavra &palavra) {
  return direta(l, palavra) || com_espacos(l, palavra);
}

Palavra le_palavra(Leitor &leitor) {
  if (Palavra palavra{}; direta(leitor, palavra))
    return palavra;
  return devagar(leitor);
}

} // namespace bolha

#endif // BOLHA_CONSOLE_SSE2
