// The common word in a 64-bit register, eight bytes at a time, on every
// processor but x86-64: nothing here needs vectors or a byte mask.
// Compiled only where instrucoes.hpp chooses it.
#include "instrucoes.hpp"

#if !BOLHA_CONSOLE_SSE2
#include "atalho.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace bolha {
namespace {

constexpr std::uint64_t UNS = 0x0101010101010101;

// Eight bytes from p as one number, p[0] in its lowest byte whatever the
// machine's byte order.
std::uint64_t oito_bytes(const unsigned char *p) {
  std::uint64_t x = 0;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native == std::endian::big)
    x = __builtin_bswap64(x);
  return x;
}

// 0x80 in each byte of x that is not an ASCII digit, 0 in each that is.
// Exact up to the first byte that is not a digit: adding 6 to a byte
// from 0xFA up carries into the next one, and only that one is looked at.
std::uint64_t nao_digitos(std::uint64_t x) {
  const std::uint64_t alto = (x & (0xF0 * UNS)) ^ (0x30 * UNS);
  const std::uint64_t mais_6 = ((x + 0x06 * UNS) & (0xF0 * UNS)) ^ (0x30 * UNS);
  const std::uint64_t y = alto | mais_6; // a digit's byte is 0 here
  return (((y & (0x7F * UNS)) + 0x7F * UNS) | y) & (0x80 * UNS);
}

// The value of the eight ASCII digits of x, the lowest byte the most
// significant digit: pairs, then fours, then all eight, each step a
// multiply-add on all the lanes at once.
std::uint64_t oito_digitos(std::uint64_t x) {
  x -= 0x30 * UNS;
  x = x * 10 + (x >> 8);
  constexpr std::uint64_t BYTES_0_E_4 = 0x000000FF000000FF;
  return ((x & BYTES_0_E_4) * (100 + (1000000ULL << 32)) +
          ((x >> 16) & BYTES_0_E_4) * (1 + (10000ULL << 32))) >>
         32;
}

// The digits of the word at p: how many (0 when p[0] is no digit; 11
// for more than ten) and their value.  Reads p[0 .. 16).
struct Digitos {
  int quantos;
  std::uint64_t valor;
};
Digitos digitos(const unsigned char *p) {
  const std::uint64_t a = oito_bytes(p);
  if (const std::uint64_t fora = nao_digitos(a); fora != 0) {
    const int n = std::countr_zero(fora) / 8;
    if (n == 0)
      return {0, 0};
    // Right-aligned, with '0's before them: the same value.
    const int vazios = 8 * (8 - n);
    return {n, oito_digitos((a << vazios) | ((0x30 * UNS) >> (8 * n)))};
  }
  const std::uint64_t b = oito_bytes(p + 8);
  const std::uint64_t fora = nao_digitos(b);
  const int mais = fora != 0 ? std::countr_zero(fora) / 8 : 8;
  if (mais > 2)
    return {11, 0};
  // Nine digits or ten come about as often in random numbers: the last
  // one or two are taken without a branch, masked when they are not there.
  static constexpr std::uint64_t ESCALA[] = {1, 10, 100};
  const std::uint64_t d0 = (b & 0xFF) - '0';
  const std::uint64_t d1 = ((b >> 8) & 0xFF) - '0';
  const std::uint64_t um = -static_cast<std::uint64_t>(mais == 1);
  const std::uint64_t dois = -static_cast<std::uint64_t>(mais == 2);
  const std::uint64_t resto = (d0 & um) | ((d0 * 10 + d1) & dois);
  return {8 + mais, oito_digitos(a) * ESCALA[mais] + resto};
}

// Eight digits at a time, after the sign.
[[gnu::always_inline]] inline bool comum(Leitor &l, Palavra &palavra) {
  const unsigned char *const inicio = atalho::palavra(l);
  // A sign and the sixteen bytes digitos() reads, and the byte after
  // them, all read from the source.
  if (atalho::restantes(l, inicio) < 17)
    return atalho::cede(l, inicio);
  const bool negativo = *inicio == '-';
  const unsigned char *p = inicio;
  if (*p == '-' || *p == '+')
    ++p;
  const Digitos d = digitos(p);
  if (d.quantos == 0 || d.quantos > 10 || !espaco(p[d.quantos]))
    return atalho::cede(l, inicio);
  return atalho::aceita(l, inicio, p + d.quantos, d.valor, negativo, palavra);
}

} // namespace

bool palavra_comum(Leitor &l, Palavra &palavra) { return comum(l, palavra); }

Palavra le_palavra(Leitor &leitor) {
  if (Palavra palavra{}; comum(leitor, palavra))
    return palavra;
  return palavra_qualquer(leitor);
}

} // namespace bolha

#endif // !BOLHA_CONSOLE_SSE2
