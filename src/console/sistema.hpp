// What the console needs from the operating system, and nothing more.
//
// One implementation per family of systems, chosen by the build:
// sistema_posix.cpp (Linux, macOS, the BSDs) and sistema_windows.cpp.
// Everything above this layer -- the buffering, the word reader, the
// formatting and the dialogue -- is the same code everywhere.
#pragma once

#include <cstddef>
#include <string_view>

#include "fluxo.hpp"

namespace bolha::sistema {

enum class Canal { saida, erros }; // standard output, standard error

// Reads what standard input has, up to `capacidade` bytes, waiting when
// nothing is there yet (also on a descriptor inherited in non-blocking
// mode).  Zero bytes and no error: the input has ended.  Where text
// streams end at a mark (Windows), the read says so with the bytes before
// it (Leitura::acabou).
Leitura le_entrada(unsigned char *destino, std::size_t capacidade);

// Whether standard input holds, right now, bytes that a read would take
// without waiting: at a terminal, a line typed ahead, which the terminal
// echoed as it was typed, before anything the program writes after this
// call.  False where the system cannot tell, and where the console
// echoes keys typed ahead only as a read takes them (Windows): there the
// echo always follows what was written before the read.
bool entrada_pronta();

// Writes all of [dados, dados + tamanho) on the channel, as a text stream
// of the system writes "\n" (CR LF on Windows).  False if the channel
// refuses; what was written by then stays written.
bool envia(Canal canal, const char *dados, std::size_t tamanho);

// Moves standard input back by `nao_usados` bytes, so that the next reader
// of a file starts at the first byte this program took but did not use.
// Does nothing where the input cannot be repositioned (a pipe, a
// terminal).
void devolve_entrada(std::size_t nao_usados);

// Which of standard output and standard error is the very file standard
// input reads, when that is a regular file, a FIFO or a disk, and is open
// to be written: the program would read back what it writes there,
// without end.  A descriptor open for reading only feeds nothing back.
// Terminals, sockets and other devices are never the same file in this
// sense: a network service has one socket as both, and /dev/null as both
// is harmless.  Where the system cannot tell, the answer is "not the
// same".
struct MesmoArquivo {
  bool saida;
  bool erros;
};
MesmoArquivo mesmo_arquivo_que_a_entrada();

// Which standard streams are a terminal (on Windows, a console): there a
// person types the input and reads the output and the messages.
struct Terminais {
  bool entrada;
  bool saida;
  bool erros;
};
Terminais terminais();

// Which of standard input and standard error is a terminal, and the very
// terminal standard output is: one screen.  Only there does the echo of
// what is typed at the input show among the output's lines, and a
// message land on the line a prompt left open.  Where the system cannot
// tell, the answer is "another terminal".
struct MesmoTerminal {
  bool entrada;
  bool erros;
};
MesmoTerminal mesmo_terminal();

// Whether the program has a console window of its own that a person
// sees, which closes the moment it exits and takes the listing with it,
// and its standard input and output are that window: on Windows, started
// from Explorer.  Sharing a shell's console, with no console or a hidden
// one, or with its input or output a file or a pipe, it has not, and
// ends at once.
bool janela_propria();

// Shows `linha` in that window and waits for Enter there, whatever
// standard input is by then.
void espera_enter(std::string_view linha);

} // namespace bolha::sistema
