// Runs the built program as a user would, with its standard input taken
// from a string and its output and errors captured.  One implementation
// per family of systems, as for the program.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace teste {

struct Execucao {
  std::string saida; // standard output
  std::string erros; // standard error
  int status = -1;   // exit status, or -1 if it did not exit normally
  std::string resto; // the input from where the program left it to its end
  std::string arquivo_de_entrada; // the input file afterwards, from `onde`
};

enum class Saida {
  capturada,              // standard output and standard error apart
  junto_com_erros,        // both into one, in the order they were written
  falha,                  // standard output refuses every write
  na_entrada,             // standard output is the input file, opened to append
  erros_na_entrada,       // standard error is the input file, opened to append
  erros_pela_entrada,     // standard input is open to read and write, and is
                          // also standard error (`<> FILE 2>&0`)
  erros_lidos_da_entrada, // standard error is the input file open for
                          // reading only (`2< FILE`)
};

enum class Entrada {
  legivel,  // a file holding the input
  ilegivel, // that file open for writing only: every read fails
  por_tubo, // a pipe that the test fills with the input and then closes
};

// `onde`: where the input starts in its file, and standard input with it;
// before it the file is a hole.  A file system that cannot make such a file
// throws SemArquivoEsparso.
Execucao executa(const std::string &entrada, Saida saida = Saida::capturada,
                 Entrada modo = Entrada::legivel, std::int64_t onde = 0);

struct SemArquivoEsparso : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs two copies at once, each with `entrada` as its input and both
// appending to one standard error, and returns what they wrote there.
std::string erros_de_dois_ao_mesmo_tempo(const std::string &entrada);

// `texto` as the program's text streams put it out on this system: with
// CR LF for every "\n" on Windows, unchanged elsewhere.
std::string como_texto(const std::string &texto);

// Whether a Ctrl-Z byte ends the input, as text streams on Windows have it.
bool ctrl_z_termina_a_entrada();

// The command line that starts the program: the emulator first, when the
// program is built for another machine.
std::vector<std::string> comando_do_programa();

} // namespace teste
