#include "escritor.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bolha {

bool esvazia(Escritor &e) {
  const bool tomou =
      e.usados == 0 || e.sumidouro(e.contexto, e.buffer, e.usados);
  e.usados = 0;
  return tomou;
}

bool acrescenta_esvaziando(Escritor &e, std::string_view texto) {
  while (!texto.empty()) {
    if (e.usados == Escritor::CAPACIDADE && !esvazia(e))
      return false;
    const std::size_t n =
        std::min(texto.size(), Escritor::CAPACIDADE - e.usados);
    std::memcpy(e.buffer + e.usados, texto.data(), n);
    e.usados += n;
    texto.remove_prefix(n);
  }
  return true;
}

namespace {

// How many decimal digits u has, 1 to 10: the bit length times log10(2)
// (1233 / 4096) is the count or one less, and one comparison tells which.
int quantos_digitos(std::uint32_t u) {
  static constexpr std::uint32_t POTENCIAS[] = {
      1,      10,      100,      1000,      10000,
      100000, 1000000, 10000000, 100000000, 1000000000};
  u |= 1; // 0 has one digit, as 1 has
  const int estimativa = (32 - std::countl_zero(u)) * 1233 >> 12;
  return estimativa + (u >= POTENCIAS[estimativa] ? 1 : 0);
}

constexpr std::uint64_t UNS = 0x0101010101010101;

// The eight decimal digits of x < 10^8 as ASCII, leading zeros included,
// the first digit in the lowest byte: the halves, quarters and digits of
// all lanes at once, each a multiply by a reciprocal exact in its range
// (10486 / 2^20 for x / 100 below 43699, 103 / 2^10 for x / 10 below 179).
std::uint64_t oito_digitos(std::uint32_t x) {
  const std::uint64_t quatros = x / 10000 | std::uint64_t{x % 10000} << 32;
  const std::uint64_t centenas = (quatros * 10486 >> 20) & 0x0000007F0000007F;
  const std::uint64_t pares = centenas | (quatros - centenas * 100) << 16;
  const std::uint64_t dezenas = (pares * 103 >> 10) & 0x000F000F000F000F;
  return (dezenas | (pares - dezenas * 10) << 8) + 0x30 * UNS;
}

// x's bytes at p, its lowest first whatever the machine's byte order.
// (std::copy_n, as in acrescenta: no checked call for a fixed size.)
template <class T> void poe(char *p, T x) {
  if constexpr (std::endian::native == std::endian::big) {
    if constexpr (sizeof x == 8)
      x = __builtin_bswap64(x);
    else
      x = __builtin_bswap16(x);
  }
  char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  std::copy_n(bytes, sizeof x, p);
}

constexpr std::size_t MAIS_LONGO = 11; // "-2147483648"

// Writes valor at p as "%d" writes it and returns one past it, with no
// branch on the sign or the length, only on whether it passes eight
// digits, which typed numbers seldom do and random 32-bit ones nearly
// always do, so it is well guessed either way: the listings are most of
// the output.  (Branching on each number's sign and length cost a quarter
// of the time.)  A store may put bytes past the number, within MAIS_LONGO
// of p; what comes next writes over them.
char *poe_inteiro(char *p, std::int32_t valor) {
  const bool negativo = valor < 0;
  auto u = static_cast<std::uint32_t>(valor);
  u = negativo ? 0U - u : u; // -2147483648 too: its magnitude fits
  *p = '-';
  p += negativo;
  const int n = quantos_digitos(u);
  const std::uint32_t alto = u / 100000000; // the first two of ten, 0 to 42
  const std::uint64_t baixos = oito_digitos(u - alto * 100000000);
  if (n <= 8) {
    // Past the leading zeros, which are the lowest bytes.
    poe(p, baixos >> (8 * (8 - n)));
  } else {
    const auto dois =
        static_cast<std::uint16_t>(('0' + alto / 10) | ('0' + alto % 10) << 8);
    poe(p, static_cast<std::uint16_t>(dois >> (8 * (10 - n))));
    poe(p + n - 8, baixos);
  }
  return p + n;
}

} // namespace

bool acrescenta_inteiro(Escritor &e, std::int32_t valor) {
  if (Escritor::CAPACIDADE - e.usados < MAIS_LONGO && !esvazia(e))
    return false;
  // Straight into the buffer.
  e.usados = static_cast<std::size_t>(poe_inteiro(e.buffer + e.usados, valor) -
                                      e.buffer);
  return true;
}

bool acrescenta_inteiros(Escritor &e, std::span<const std::int32_t> valores,
                         char separador) {
  // The place held in a register from number to number, and written back
  // only to empty the buffer and at the end: the stores through it could
  // be to any byte, e.usados too, as far as the compiler knows.
  char *p = e.buffer + e.usados;
  char *const ultimo = e.buffer + Escritor::CAPACIDADE - (MAIS_LONGO + 1);
  for (const std::int32_t valor : valores) {
    if (p > ultimo) {
      e.usados = static_cast<std::size_t>(p - e.buffer);
      if (!esvazia(e))
        return false;
      p = e.buffer;
    }
    p = poe_inteiro(p, valor);
    *p++ = separador;
  }
  e.usados = static_cast<std::size_t>(p - e.buffer);
  return true;
}

} // namespace bolha
