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
#include <initializer_list>
#include <span>
#include <string_view>

#include "escritor.hpp"
#include "mensagens.hpp"
#include "palavras.hpp"

namespace bolha {

// Opens the console before anything is read or written (it gives the
// reader its source and the writer its sink).  Refuses, with
// status 1, a standard input that is also standard output or standard
// error (the program would feed on its own output), saying so on standard
// error unless that too is the input; and arranges for the input not used
// to be given back at exit, to whoever reads the same file next.
void abre_console();

// Reports the line made of `partes` as avisa does, and exits with status
// 1.  What the dialogue has written goes out first; if it cannot, that
// failure is the one reported.
[[noreturn]] void termina(std::initializer_list<std::string_view> partes);

namespace detalhe {
extern Escritor saida;
extern bool linha_aberta; // the output's last line has no newline yet
} // namespace detalhe

inline void escreve(std::string_view texto) {
  if (!acrescenta(detalhe::saida, texto))
    termina({mensagens::SAIDA_FALHOU});
  if (!texto.empty())
    detalhe::linha_aberta = texto.back() != '\n';
}

inline void escreve_inteiro(std::int32_t valor) {
  if (!acrescenta_inteiro(detalhe::saida, valor))
    termina({mensagens::SAIDA_FALHOU});
  detalhe::linha_aberta = true;
}

// Each number followed by a space, as the lists show them.
inline void escreve_inteiros(std::span<const std::int32_t> valores) {
  if (!acrescenta_inteiros(detalhe::saida, valores, ' '))
    termina({mensagens::SAIDA_FALHOU});
  if (!valores.empty())
    detalhe::linha_aberta = true;
}

// Writes out whatever is buffered; exits with status 1 if it cannot.
void descarrega();

// Writes the line made of `partes`, and a newline, on standard error,
// after everything the dialogue has written so far.  Where output and
// messages are one terminal, the line starts on a line of its own, also
// after a prompt that words typed ahead answered with no Enter echoed,
// after lines typed ahead, whose echo came before the prompts, and after
// lines typed at another terminal, whose echo is not on this one.
void avisa(std::initializer_list<std::string_view> partes);

// The next word of standard input.  Before it waits for input it writes
// out all pending output.
Palavra le_palavra_da_entrada();

// The first bytes of the last word that was not an integer of 32 bits or
// fewer digits (see Leitor::trecho).
const Trecho &trecho_da_palavra();

// Whether a person types standard input at a terminal (on Windows, a
// console), and so sees every message at once and can answer again.
bool entrada_de_terminal();

} // namespace bolha
