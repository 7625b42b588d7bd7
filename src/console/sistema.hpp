// What the console needs from the operating system, and nothing more.
//
// One implementation per family of systems, chosen by the build:
// sistema_posix.cpp (Linux, macOS, the BSDs) and sistema_windows.cpp.
// Everything above this layer -- the buffering, the word reader, the
// formatting and the dialogue -- is the same code everywhere.
#pragma once

#include <cstddef>

namespace bolha::sistema {

enum class Canal { saida, erros }; // standard output, standard error

struct Leitura {
  std::size_t bytes; // how many were put at the destination
  bool erro;         // with bytes == 0: the input failed rather than ended
};

// Reads what standard input has, up to `capacidade` bytes, waiting when
// nothing is there yet (also on a descriptor inherited in non-blocking
// mode).  Zero bytes and no error: the input has ended.
Leitura le_entrada(unsigned char *destino, std::size_t capacidade);

// Writes all of [dados, dados + tamanho) on the channel, as a text stream
// of the system writes "\n" (CR LF on Windows).  False if the channel
// refuses; what was written by then stays written.
bool escreve(Canal canal, const char *dados, std::size_t tamanho);

// Moves standard input back by `nao_lidos` bytes, so that the next reader
// of a file starts at the first byte this program took but did not use.
// Does nothing where the input cannot be repositioned (a pipe, a
// terminal).
void devolve_entrada(std::size_t nao_lidos);

// Whether standard input and standard output are one and the same regular
// file, which the program would read its own output from.
bool entrada_e_saida_sao_o_mesmo_arquivo();

} // namespace bolha::sistema
