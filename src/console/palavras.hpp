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

#include "fluxo.hpp"

namespace bolha {

enum class Tipo {
  inteiro,       // optional '+' or '-', then one or more ASCII digits
  nao_inteiro,   // any other word
  fora_da_faixa, // an integer that does not fit in 32 bits
  acabou,        // no word left: the input has ended
  falha,         // no word left: the input could not be read
};

struct Palavra {
  Tipo tipo;
  std::int32_t valor; // meaningful only when tipo == Tipo::inteiro
};

// The first bytes of a word, as read, for a message that names it: as
// many as the message can show, so that the message, not the reader,
// decides where a long word is cut.
struct Trecho {
  // The most characters a message shows of a word (Citacao::MOSTRADOS).
  static constexpr std::size_t MOSTRADOS = 32;
  // Each stands for at most 4 of the word's bytes: a code point shown as
  // itself is up to 4 long, and an escape's 4 characters show one byte.
  static constexpr std::size_t CAPACIDADE = 4 * MOSTRADOS;
  unsigned char bytes[CAPACIDADE];
  std::size_t tamanho; // how many of bytes hold the word's first ones
  bool cortado;        // the word goes on past them
};

// Once the source has given no bytes, for an end or a failure, it is not
// asked again.
//
// Every member but the source is zero until the first read, so that a
// reader of static storage, buffer and all, can be zero-initialised
// (.bss, no room in the program file), its source set when it opens.
struct Leitor {
  // The bytes read live in buffer[ANTES ..]: the common word's digits are
  // loaded ending at its last one, so up to ANTES bytes before a word at
  // the start are looked at, and never used.
  static constexpr std::size_t ANTES = 16;

  Fonte fonte;
  void *contexto;
  // inicio == fim: nothing held, wherever they stand.  Each refill puts
  // both at ANTES, before the bytes it brings.
  std::size_t inicio = 0;      // next unread byte of buffer
  std::size_t fim = 0;         // one past the last byte filled
  bool esgotado = false;       // the source has said the input ended or failed
  bool falhou = false;         // ... and that it failed
  std::size_t alem_do_fim = 0; // taken from the source past the input's end
  bool comecou = false;        // the first bytes of the input have been seen
  Trecho trecho{};             // of the last word not Tipo::inteiro
  unsigned char buffer[ANTES + std::size_t{64} * 1024]{};
};

// The space, tab, newline, carriage return, vertical tab and form feed.
constexpr bool espaco(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the next word, and the one whitespace byte that ends it.  A
// UTF-8 byte order mark at the very start of the input, as editors on
// Windows save it, is no part of the first word.  After a word that is not
// Tipo::inteiro, leitor.trecho holds its first bytes.
Palavra le_palavra(Leitor &leitor);

// How many bytes the reader has taken from its source and not used, so
// that the next reader of the same file starts right after the last word
// read, as it would after a C stream's scanf: the whitespace byte read
// with that word is not used.  Once a read has found the input's end,
// nothing of the input is left, only what the source took past it.
//
// The byte before inicio, while inicio is past ANTES, is the last one
// taken; a refill, and the input's end, leave inicio at ANTES.  So after
// a word that byte is the whitespace that ended it, or the word's own
// last byte when it ended with the input; and while a refill waits for
// its source (the only place the program may stop inside a read) there
// is none.
inline std::size_t nao_usados(const Leitor &leitor) {
  const bool separador =
      leitor.inicio > Leitor::ANTES && espaco(leitor.buffer[leitor.inicio - 1]);
  return leitor.fim - leitor.inicio + (separador ? 1 : 0) + leitor.alem_do_fim;
}

} // namespace bolha
