// What the Windows system layer decides from the facts the system gives,
// apart from the calls that fetch them, so that tests can hand it facts of
// their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>

#include "fluxo.hpp"
#include "utf16.hpp"

namespace bolha::sistema {

// The console the program was started with, as the system reports it.
struct Console {
  unsigned long processos; // attached to it, this program included; 0: none
  bool janela;             // it has a window (GetConsoleWindow)
  bool visivel;            // that window is on the screen (IsWindowVisible)
  bool entrada;            // standard input is that console
  bool saida;              // standard output is that console
};

// Whether the answer hangs on the window: only then is it asked about,
// which loads user32 (a run from a script or under wine has no window).
constexpr bool pergunta_pela_janela(const Console &console) {
  return console.processos == 1 && console.entrada && console.saida;
}

// The window closes when the program exits, taking the listing with it,
// only where the console was made for this program alone (a double-click
// in Explorer): one shared with cmd or PowerShell stays open.  The wait
// is for a person at that window, who typed the input there and reads the
// listing there: a console with no window (CREATE_NO_WINDOW) or a hidden
// one has no one to press Enter, and with the input or the listing in a
// file or a pipe the program was started by another, which waits for it
// to end.  Standard error does not count: where it goes changes neither.
// A window that is not on the screen (SW_HIDE) is there all the same:
// both facts count.
constexpr bool janela_so_deste(const Console &console) {
  return pergunta_pela_janela(console) && console.janela && console.visivel;
}

// A file's identity: its volume and its id there.  Wine gives the handles
// it makes from a shell's redirections volume 0 and the Unix inode as the
// id, so two files on two Unix mounts can share both: where the volume is
// unknown, the file's times, size and link count are part of its identity
// too (wine has none of them for a FIFO, which then stays known by its id
// alone).  Where the volume is known they are left at zero.
struct Identidade {
  unsigned long long volume;
  unsigned char id[16];
  long long tempos[3]; // creation, write and change, when known
  long long tamanho;
  unsigned long ligacoes;
};

// Whether two identities are those of one file.
inline bool mesma(const Identidade &a, const Identidade &b) {
  return a.volume == b.volume && std::memcmp(a.id, b.id, sizeof a.id) == 0 &&
         std::memcmp(a.tempos, b.tempos, sizeof a.tempos) == 0 &&
         a.tamanho == b.tamanho && a.ligacoes == b.ligacoes;
}

// What one read of the console gave, as UTF-8, and the reader has not
// taken yet: a line may be longer than the reader asks for, and a
// character's bytes may not all fit.
struct Lido {
  static constexpr std::size_t UNIDADES = 4096; // of UTF-16, in one read
  unsigned char bytes[3 * UNIDADES + 3];
  std::size_t inicio;
  std::size_t fim;
  wchar_t alto; // the first half of a pair, whose second is still to come
  bool acabou;  // the input ends after these bytes (Ctrl-Z, or no more)
};

// One read of the console, the `n` units it gave at `unidades`, into
// `lido` for the reader.  Nothing from Ctrl-Z on is input any more; a
// console has nowhere to give it back to.  A read that gives nothing is
// the end too: the console has no more, and asked again it would give
// nothing again, for ever.
inline void recebe(Lido &lido, const wchar_t *unidades, std::size_t n) {
  constexpr wchar_t CTRL_Z = 0x1A;
  const wchar_t *z = std::wmemchr(unidades, CTRL_Z, n);
  const auto antes = z != nullptr ? static_cast<std::size_t>(z - unidades) : n;
  lido.inicio = 0;
  lido.fim = para_utf8(unidades, antes, lido.alto, lido.bytes);
  lido.acabou = z != nullptr || n == 0;
}

// Moves as much of what `lido` holds as fits to `destino`, and the rest
// waits for the next read.  The end goes with the last bytes before it;
// with none left, the read is the end itself.
inline Leitura entrega(Lido &lido, unsigned char *destino,
                       std::size_t capacidade) {
  const std::size_t n = std::min(capacidade, lido.fim - lido.inicio);
  std::copy_n(lido.bytes + lido.inicio, n, destino);
  lido.inicio += n;
  return {n, false, n > 0 && lido.acabou && lido.inicio == lido.fim};
}

// From the console, as much of its last read as fits, reading again,
// through `le` (one read into `lido`, false if it failed), when all of it
// was taken and the input goes on.  A high surrogate alone gives no
// bytes yet.
template <class Le>
Leitura do_console(Lido &lido, const Le &le, unsigned char *destino,
                   std::size_t capacidade) {
  while (lido.inicio == lido.fim && !lido.acabou)
    if (!le(lido))
      return {0, true};
  return entrega(lido, destino, capacidade);
}

} // namespace bolha::sistema
