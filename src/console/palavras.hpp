// Splits a byte stream into whitespace-separated words and tells which of
// them are 32-bit decimal integers.
//
// A word is kept only as the few facts needed to judge it (sign, value so
// far, whether anything but digits turned up), so a word of any length is
// read in constant memory.  The reader holds one buffer of fixed size and
// allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bolha {

// Fills up to `capacidade` bytes at `destino` and returns how many it put
// there; 0 means the input has ended, FALHA_NA_LEITURA that it could not be
// read.  Either way the source is not asked again.
using Enche = std::size_t (*)(void *contexto, unsigned char *destino,
                              std::size_t capacidade);
inline constexpr std::size_t FALHA_NA_LEITURA = ~std::size_t{0};

enum class Tipo {
  inteiro,       // optional '+' or '-', then one or more ASCII digits
  nao_inteiro,   // any other word
  fora_da_faixa, // an integer that does not fit in 32 bits
  fim,           // no word left: the input has ended
  falha,         // no word left: the input could not be read
};

struct Palavra {
  Tipo tipo;
  std::int32_t valor; // meaningful only when tipo == Tipo::inteiro
};

struct Leitor {
  Enche enche;
  void *contexto;
  std::size_t inicio = 0; // next unread byte of buffer
  std::size_t fim = 0;    // one past the last byte filled
  bool esgotado = false;  // enche has said the input ended or failed
  bool falhou = false;    // ... and that it failed
  unsigned char buffer[64 * 1024]{};
};

// The space, tab, newline, carriage return, vertical tab and form feed.
constexpr bool espaco(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the next word, and the one whitespace byte that ends it.
Palavra le_palavra(Leitor &leitor);

// How many bytes the reader has taken from its source and not used.
inline std::size_t nao_usados(const Leitor &leitor) {
  return leitor.fim - leitor.inicio;
}

} // namespace bolha
