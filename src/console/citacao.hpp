// A word from the input as a message shows it: between double quotes,
// every byte that is not printable ASCII escaped, so that what a user
// typed by mistake -- an accent, a control key, an escape sequence --
// reaches the screen as text and never as a command to the terminal; and
// cut with "..." after the quotes once it would pass a few dozen
// characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "palavras.hpp"

namespace bolha {

struct Citacao {
  // The quotes, the shown characters and the "..." that marks a cut.
  static constexpr std::size_t MOSTRADOS = Trecho::CAPACIDADE;
  static constexpr std::size_t CAPACIDADE = 2 + MOSTRADOS + 3;
  char texto[CAPACIDADE];
  std::size_t tamanho;

  std::string_view vista() const { return {texto, tamanho}; }
};

// `"` and `\` appear as \" and \\, any other byte outside ' ' to '~' as
// \xHH; the cut never splits an escape.
Citacao cita(const Trecho &trecho);

} // namespace bolha
