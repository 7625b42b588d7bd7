// The program's standard input, output and error.
//
// Output goes through one writer and is written out only when the program
// is about to wait for input, when the buffer fills, before an error line,
// and at the end.  So a prompt is always on screen (or in the pipe) before
// the program waits for its answer, yet answers that are already at hand
// cost no write per prompt.
//
// Every write is checked: when standard output cannot be written, the
// program says so on standard error and exits with status 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "escritor.hpp"
#include "palavras.hpp"

namespace bolha {

// Opens the console before anything is read or written.  Refuses, with
// status 1, a standard input that is also standard output or standard
// error (the program would feed on its own output), saying so on standard
// error unless that too is the input; and arranges for the input not used
// to be given back at exit, to whoever reads the same file next.
void abre_console();

namespace detalhe {
extern Escritor saida;
[[noreturn]] void saida_recusada();
} // namespace detalhe

inline void escreve(std::string_view texto) {
  if (!escreve(detalhe::saida, texto))
    detalhe::saida_recusada();
}

inline void escreve_inteiro(std::int32_t valor) {
  if (!escreve_inteiro(detalhe::saida, valor))
    detalhe::saida_recusada();
}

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
