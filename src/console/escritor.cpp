#include "escritor.hpp"

#include <algorithm>
#include <array>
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

// "00" to "99", two characters each: the digits are written two at a time.
constexpr auto PARES = [] {
  std::array<char, 200> pares{};
  for (std::size_t i = 0; i < 100; ++i) {
    pares[2 * i] = static_cast<char>('0' + i / 10);
    pares[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pares;
}();

// How many decimal digits u has, 1 to 10: the bit length times log10(2)
// (1233 / 4096) is the count or one less, and one comparison tells which.
int quantos_digitos(std::uint32_t u) {
  constexpr std::uint32_t POTENCIAS[] = {
      1,      10,      100,      1000,      10000,
      100000, 1000000, 10000000, 100000000, 1000000000};
  u |= 1; // 0 has one digit, as 1 has
  const int estimativa = (32 - std::countl_zero(u)) * 1233 >> 12;
  return estimativa + (u >= POTENCIAS[estimativa] ? 1 : 0);
}

} // namespace

bool acrescenta_inteiro(Escritor &e, std::int32_t valor) {
  constexpr std::size_t MAIS_LONGO = 11; // "-2147483648"
  if (Escritor::CAPACIDADE - e.usados < MAIS_LONGO && !esvazia(e))
    return false;
  // Straight into the buffer, its length known first and the digits put
  // from the last, two at a time: the listings are most of the output.
  char *p = e.buffer + e.usados;
  auto u = static_cast<std::uint32_t>(valor);
  if (valor < 0) {
    *p++ = '-';
    u = 0U - u; // -2147483648 too: its magnitude fits unsigned
  }
  char *const fim = p + quantos_digitos(u);
  char *q = fim;
  while (u >= 100) {
    const std::size_t par = u % 100;
    u /= 100;
    q -= 2;
    std::copy_n(PARES.data() + 2 * par, 2, q);
  }
  if (u >= 10)
    std::copy_n(PARES.data() + std::size_t{2} * u, 2, q - 2);
  else
    q[-1] = static_cast<char>('0' + u);
  e.usados = static_cast<std::size_t>(fim - e.buffer);
  return true;
}

} // namespace bolha
