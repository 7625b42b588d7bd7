// The launcher (lancador.cpp) starts bolha.exe as another program would,
// in one of the ways a console program can be started on Windows, and
// ends with the program's exit status:
//
//   lancador.exe MODO ALCAS SEGUNDOS PROGRAMA
//
// ALCAS says what the program's standard handles are: the launcher's own,
// or the console's.  A program still running after SEGUNDOS is ended
// there, so that a run that waits for ever fails the test instead of
// hanging it.
#pragma once

#include <string>

#include "processo.hpp"

namespace teste {

// The ways to start it, as MODO names them.
namespace partida {
// The launcher makes a console of its own, and the program shares it.
inline constexpr const char *HERDADA = "herdada";
// CREATE_NO_WINDOW, DETACHED_PROCESS and CREATE_NEW_CONSOLE.
inline constexpr const char *SEM_JANELA = "sem_janela";
inline constexpr const char *DESLIGADA = "desligada";
inline constexpr const char *CONSOLE_NOVO = "console_novo";
} // namespace partida

// The program's standard handles, as ALCAS names them.
inline constexpr const char *PROPRIAS = "proprias"; // the launcher's own
// The console's, where the program made one (SEM_JANELA): the launcher
// types its own standard input there, and writes what the screen shows
// at the end to its standard output: the screen's width in columns on a
// line, then each row, from the top to the cursor's, as a line without
// the blanks at its end.  Wine's console takes only the first of the lines
// typed ahead: one line is all it can be given.
inline constexpr const char *CONSOLE = "console";

// The launcher's own statuses, apart from any the program has.
inline constexpr int NAO_TERMINOU = 124; // still running: it was ended
inline constexpr int NAO_INICIOU = 125;  // a wrong call, or no program

// How long the launcher gives the program: a run takes a fraction of a
// second, under wine and on a loaded machine a few.
inline constexpr int SEGUNDOS = 30;

// Runs the program through the launcher, started as `modo` says, with
// `entrada` on the launcher's standard input (a file or a pipe) and its
// output and errors in files; with `alcas` PROPRIAS, these are the
// program's.
Execucao executa_lancado(const std::string &entrada, const char *modo,
                         Entrada como = Entrada::legivel,
                         const char *alcas = PROPRIAS);

} // namespace teste
