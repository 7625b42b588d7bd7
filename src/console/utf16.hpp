// UTF-8, the program's text, to and from UTF-16, a Windows console's,
// for the system layer that reads and writes the console in wide
// characters.  A character may be cut by the end of a read or a write:
// its first part is kept, and finished by the next call.  Apart from the
// system calls, so that the cuts are tested.
#pragma once

#include <cstddef>

namespace bolha {

// The first bytes of a UTF-8 sequence that the end of a write cut.
struct Meia8 {
  unsigned char bytes[3];
  std::size_t tamanho;
};

// Puts [dados, dados + tamanho), after the bytes kept in `resto`, at
// `destino` as UTF-16, and returns how many units it put: at most
// resto.tamanho + tamanho.  A sequence begun but not ended at the end is
// kept in `resto` for the next call.  Each invalid part (a stray byte, a
// sequence broken off, an overlong form, an encoded surrogate, past
// U+10FFFF) becomes one U+FFFD: a console shows nothing else for it.
std::size_t para_utf16(const char *dados, std::size_t tamanho, Meia8 &resto,
                       wchar_t *destino);

// Puts [dados, dados + tamanho) of UTF-16, after the high surrogate kept
// in `alto` (0: none), at `destino` as UTF-8, and returns how many bytes
// it put: at most 3 * tamanho + 3.  A high surrogate at the end is kept
// in `alto` for the next call; a surrogate without its other half
// becomes U+FFFD.
std::size_t para_utf8(const wchar_t *dados, std::size_t tamanho, wchar_t &alto,
                      unsigned char *destino);

} // namespace bolha
