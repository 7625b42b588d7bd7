#include "citacao.hpp"

#include <algorithm>
#include <span>

#include "ocultos.hpp"

namespace bolha {
namespace {

// What the bytes at the start of a word's rest begin.
struct Sequencia {
  std::size_t tamanho; // of the well-formed sequence there, or 0
  char32_t ponto;      // its code point
  bool incompleta;     // 0, for the bytes end inside one, good so far
};

// UTF-8 as Unicode defines it well-formed (its table 3-7): the second
// byte's range rules out the overlong forms, the surrogates and what
// lies past U+10FFFF.
Sequencia decodifica(const unsigned char *bytes, std::size_t n) {
  const unsigned char primeiro = bytes[0];
  if (primeiro < 0x80)
    return {1, primeiro, false};
  std::size_t tamanho = 0;
  char32_t ponto = 0;
  unsigned char menor = 0x80;
  unsigned char maior = 0xBF;
  if (primeiro >= 0xC2 && primeiro <= 0xDF) {
    tamanho = 2;
    ponto = primeiro & 0x1FU;
  } else if (primeiro >= 0xE0 && primeiro <= 0xEF) {
    tamanho = 3;
    ponto = primeiro & 0x0FU;
    if (primeiro == 0xE0)
      menor = 0xA0;
    if (primeiro == 0xED)
      maior = 0x9F;
  } else if (primeiro >= 0xF0 && primeiro <= 0xF4) {
    tamanho = 4;
    ponto = primeiro & 0x07U;
    if (primeiro == 0xF0)
      menor = 0x90;
    if (primeiro == 0xF4)
      maior = 0x8F;
  } else {
    return {0, 0, false};
  }
  for (std::size_t i = 1; i < tamanho; ++i) {
    if (i == n)
      return {0, 0, true};
    if (bytes[i] < menor || bytes[i] > maior)
      return {0, 0, false};
    menor = 0x80;
    maior = 0xBF;
    ponto = ponto << 6U | (bytes[i] & 0x3FU);
  }
  return {tamanho, ponto, false};
}

// A table's ranges are in ascending order: the last that begins at or
// before the code point is the only one that can hold it.
bool em(std::span<const Faixa> tabela, char32_t ponto) {
  const auto depois = std::upper_bound(
      tabela.begin(), tabela.end(), ponto,
      [](char32_t p, const Faixa &f) { return p < f.primeiro; });
  return depois != tabela.begin() && ponto <= (depois - 1)->ultimo;
}

// One code point, or one byte that is none, as shown: its own bytes or
// its escapes, and how many characters of the limit they take.
struct Forma {
  char bytes[4 * 4]; // up to 4 bytes, each escaped in 4
  std::size_t tamanho;
  std::size_t largura;
};

Forma escapa(const unsigned char *bytes, std::size_t n) {
  constexpr char HEX[] = "0123456789abcdef";
  Forma forma{};
  for (std::size_t i = 0; i < n; ++i) {
    forma.bytes[forma.tamanho++] = '\\';
    forma.bytes[forma.tamanho++] = 'x';
    forma.bytes[forma.tamanho++] = HEX[bytes[i] >> 4U];
    forma.bytes[forma.tamanho++] = HEX[bytes[i] & 0xFU];
  }
  forma.largura = forma.tamanho;
  return forma;
}

// sobre_a_palavra: what comes just before in the quote is a code point
// of the word shown as itself, which a mark may sit on.
Forma mostra(const unsigned char *bytes, const Sequencia &s,
             bool sobre_a_palavra) {
  if (s.tamanho == 0)
    return escapa(bytes, 1);
  if (s.ponto == '"' || s.ponto == '\\')
    return {{'\\', static_cast<char>(s.ponto)}, 2, 2};
  if (em(OCULTOS, s.ponto) || (!sobre_a_palavra && em(MARCAS, s.ponto)))
    return escapa(bytes, s.tamanho);
  Forma forma{};
  for (std::size_t i = 0; i < s.tamanho; ++i)
    forma.bytes[i] = static_cast<char>(bytes[i]);
  forma.tamanho = s.tamanho;
  forma.largura = 1;
  return forma;
}

} // namespace

Citacao cita(const Trecho &trecho) {
  Citacao citacao{};
  std::size_t n = 0;
  citacao.texto[n++] = '"';
  std::size_t mostrados = 0;
  bool cortado = trecho.cortado;
  bool sobre_a_palavra = false;
  std::size_t i = 0;
  while (i < trecho.tamanho) {
    const Sequencia s = decodifica(trecho.bytes + i, trecho.tamanho - i);
    // The rest of this character lies past the reader's cut.
    if (s.incompleta && trecho.cortado)
      break;
    const Forma forma = mostra(trecho.bytes + i, s, sobre_a_palavra);
    if (mostrados + forma.largura > Citacao::MOSTRADOS) {
      cortado = true;
      break;
    }
    // At most 4 bytes a character: the buffer holds them.
    for (std::size_t j = 0; j < forma.tamanho; ++j)
      citacao.texto[n++] = forma.bytes[j];
    mostrados += forma.largura;
    // Only a code point shown as itself takes one of the limit.
    sobre_a_palavra = forma.largura == 1;
    i += s.tamanho == 0 ? 1 : s.tamanho;
  }
  citacao.texto[n++] = '"';
  if (cortado)
    for (const char c : {'.', '.', '.'})
      citacao.texto[n++] = c;
  citacao.tamanho = n;
  return citacao;
}

} // namespace bolha
