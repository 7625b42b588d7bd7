// Runs the built program as a user would, with its standard input taken
// from a string and its output and errors captured.
#pragma once

#include <string>

namespace teste {

struct Execucao {
  std::string saida; // standard output
  std::string erros; // standard error
  int status = -1;   // exit status, or -1 if it did not exit normally
};

// Standard input is `entrada`; standard output goes to `destino_saida`
// when given (for example "/dev/full"), otherwise it is captured.  When
// `juntas` is set, standard error goes to the same place as standard
// output, so `saida` shows both in the order they were written.
Execucao executa(const std::string &entrada,
                 const char *destino_saida = nullptr, bool juntas = false);

} // namespace teste
