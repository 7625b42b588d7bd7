// The word reader in two parts: a fast path for the common word, a sign
// or not, one to ten digits, and the whitespace that ends it, all already
// in the buffer, with a value in the 32-bit range; and the reader of any
// word, a byte at a time, for the rest.  Nearly every word of a large
// input is a common one, and its path is where the reader spends its
// time.
//
// The fast path and le_palavra, which tries it first, are written for one
// instruction set in a file of their own, and instrucoes.hpp chooses the
// one a build defines them in: atalho_sse2.cpp where SSE2 is the baseline
// (x86-64), atalho_swar.cpp, eight bytes in a 64-bit register, everywhere
// else.  For anything but a common word the fast path consumes only the
// whitespace before it and leaves it to palavra_qualquer, which judges it
// from its first byte: both paths agree on every word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "palavras.hpp"

namespace bolha {

// The common word at the read position into palavra, and the one
// whitespace byte after it; for anything else, false, with only the
// whitespace before the word consumed.  It never refills the buffer.
bool palavra_comum(Leitor &l, Palavra &palavra);

// Any word, a byte at a time, refilling the buffer as it goes.  In a file
// of its own, so that the fast path saves no registers for it.
Palavra palavra_qualquer(Leitor &leitor);

namespace atalho {

// The first byte after the whitespace at the read position.
inline const unsigned char *palavra(const Leitor &l) {
  const unsigned char *p = l.buffer + l.inicio;
  const unsigned char *const fim = l.buffer + l.fim;
  while (p != fim && espaco(*p))
    ++p;
  return p;
}

// How many bytes the buffer holds from p on.
inline std::ptrdiff_t restantes(const Leitor &l, const unsigned char *p) {
  return l.buffer + l.fim - p;
}

// Leaves the word at p to the reader of any word.
inline bool cede(Leitor &l, const unsigned char *p) {
  l.inicio = static_cast<std::size_t>(p - l.buffer);
  return false;
}

// Takes the word at p, whose digits end at fim with magnitude, if with its
// sign it fits in 32 bits (ten digits can leave the range; in 64 bits they
// cannot overflow).
inline bool aceita(Leitor &l, const unsigned char *p, const unsigned char *fim,
                   std::uint64_t magnitude, bool negativo, Palavra &palavra) {
  // Negated without a branch, (x ^ -1) + 1 = -x: signs come at random.
  const std::int64_t menos = -static_cast<std::int64_t>(negativo);
  const std::int64_t valor =
      (static_cast<std::int64_t>(magnitude) ^ menos) - menos;
  if (valor < INT32_MIN || valor > INT32_MAX)
    return cede(l, p);
  l.inicio = static_cast<std::size_t>(fim + 1 - l.buffer);
  palavra = {Tipo::inteiro, static_cast<std::int32_t>(valor)};
  return true;
}

} // namespace atalho
} // namespace bolha
