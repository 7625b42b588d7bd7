// The code points that a message shows by their bytes and never as
// themselves, because on a terminal they act or hide, or show nothing
// certain: those of the general categories Cc, Cf, Cs, Co, Cn, Zl and
// Zp (controls, format characters such as the bidirectional and
// zero-width ones, surrogates, private use, unassigned, the line and
// paragraph separators).  ocultos.cpp is made by ocultos.awk from the
// Unicode Character Database's UnicodeData.txt; a test makes it again
// from the installed data and compares.
#pragma once

#include <span>

namespace bolha {

// The code points primeiro to ultimo, both included.
struct Faixa {
  char32_t primeiro;
  char32_t ultimo;
};

// In ascending order, neither overlapping nor touching.
extern const std::span<const Faixa> OCULTOS;

} // namespace bolha
