// The program's standard input, output and error.
//
// Output goes through one buffer and is written out only when the program
// is about to wait for input, when the buffer fills, before an error line,
// and at the end.  So a prompt is always on screen (or in the pipe) before
// the program waits for its answer, yet answers that are already at hand
// cost no write per prompt.
//
// Every write is checked: when standard output cannot be written, the
// program says so on standard error and exits with status 1.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "palavras.hpp"

namespace bolha {

namespace detalhe {
inline constexpr std::size_t CAPACIDADE_SAIDA = std::size_t{64} * 1024;
extern char saida[CAPACIDADE_SAIDA];
extern std::size_t usados;
void escreve_com_descarga(std::string_view texto);
} // namespace detalhe

// Inline, so that the texts of the dialogue, whose lengths are known here,
// are copied without a call.  (std::copy_n, not memcpy: _FORTIFY_SOURCE=3
// turns every memcpy into a call to its checked twin, whose check repeats
// the one made here; that cost 3.7% of a whole run of 10000 numbers.)
inline void escreve(std::string_view texto) {
  using namespace detalhe;
  if (texto.size() > CAPACIDADE_SAIDA - usados)
    return escreve_com_descarga(texto);
  std::copy_n(texto.data(), texto.size(), saida + usados);
  usados += texto.size();
}

void escreve_inteiro(std::int32_t valor); // plain decimal, as "%d" does

// Writes out whatever is buffered; exits with status 1 if it cannot.
void descarrega();

// Writes `linha` and a newline on standard error, after everything the
// dialogue has written so far.
void avisa(std::string_view linha);

// Reports `linha` on standard error and exits with status 1.
[[noreturn]] void falha(std::string_view linha);

// The next word of standard input.  Before it waits for input it writes
// out all pending output.
Palavra le_palavra_da_entrada();

} // namespace bolha
