// A word from the input as a message shows it: between double quotes, as
// it was typed where it is printable UTF-8, and by its bytes, escaped,
// where it could act on a terminal or mislead -- a control key, an escape
// sequence, a bidirectional or zero-width format character, a space or a
// character a terminal may draw as nothing, a mark that would sit on the
// quote, a byte that is not UTF-8 -- so that it reaches the screen as
// text and never as a command to the terminal; and cut with "..." after
// the quotes once it would pass a few dozen characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "palavras.hpp"

namespace bolha {

struct Citacao {
  // The most characters shown between the quotes: a code point shown as
  // itself counts one, an escape its every character.
  static constexpr std::size_t MOSTRADOS = Trecho::MOSTRADOS;
  // The quotes, the shown characters, each up to the 4 bytes of a code
  // point, and the "..." that marks a cut.
  static constexpr std::size_t CAPACIDADE = 2 + 4 * MOSTRADOS + 3;
  char texto[CAPACIDADE];
  std::size_t tamanho;

  std::string_view vista() const { return {texto, tamanho}; }
};

// The reader keeps all the bytes that the shown characters can take, so
// its cut never comes before the quote's.
static_assert(Trecho::CAPACIDADE >= 4 * Citacao::MOSTRADOS);

// Each code point of well-formed UTF-8 appears as itself, except `"` and
// `\`, which appear as \" and \\, those of ocultos.hpp's OCULTOS, and a
// mark of its MARCAS with no code point shown as itself just before it
// (at the start of the word, or after an escape), whose every byte
// appears as \xHH; so does each byte that begins no well-formed sequence
// (a lone or stray byte, a sequence cut short, an overlong form, a
// surrogate, past U+10FFFF).  The cut never splits a code point or its
// escapes.  A sequence that the trecho's own cut ends early (the reader's
// comes only after MOSTRADOS characters) is the cut, not a fault: it is
// left out, and "..." follows.
Citacao cita(const Trecho &trecho);

} // namespace bolha
