#include "escritor.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// The digits' maker, dez_digitos, of the way instrucoes.hpp chooses.
#include "instrucoes.hpp"
#if BOLHA_CONSOLE_SSE2
#include "digitos_sse2.hpp"
#else
#include "digitos_swar.hpp"
#endif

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

// How many decimal digits u has, 1 to 10, from its bit length: the
// numbers of one bit length have one count of digits, or two when a power
// of ten falls among them, and then the count plus "u >= that power" is
// the top half of u + 2^32 * count + 2^32 - power.  One load and an add.
int quantos_digitos(std::uint32_t u) {
  static constexpr auto SOMAS = [] {
    std::array<std::uint64_t, 32> somas{};
    for (std::size_t bit = 0; bit < 32; ++bit) {
      const std::uint64_t menor = std::uint64_t{1} << bit;
      std::uint64_t digitos = 1;
      std::uint64_t potencia = 10;
      for (; potencia <= menor; potencia *= 10)
        ++digitos;
      somas[bit] = digitos << 32;
      if (potencia < menor << 1) // a count more from there on
        somas[bit] += (std::uint64_t{1} << 32) - potencia;
    }
    return somas;
  }();
  return static_cast<int>((u + SOMAS[std::bit_width(u | 1) - 1]) >> 32);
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
[[gnu::always_inline]] inline char *poe_inteiro(char *p, std::int32_t valor) {
  const bool negativo = valor < 0;
  auto u = static_cast<std::uint32_t>(valor);
  u = negativo ? 0U - u : u; // -2147483648 too: its magnitude fits
  *p = '-';
  p += negativo;
  const int n = quantos_digitos(u);
  const Dez d = dez_digitos(u);
  if (n <= 8) {
    // Past the leading zeros, which are the lowest bytes.
    poe(p, d.oito >> (8 * (8 - n)));
  } else {
    poe(p, static_cast<std::uint16_t>(d.dois >> (8 * (10 - n))));
    poe(p + n - 8, d.oito);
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
