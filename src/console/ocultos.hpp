// The code points that a message shows by their bytes and never as
// themselves, because on a terminal they act or hide, or show nothing
// certain: those of the general categories Cc, Cf, Cs, Co, Cn, Zl, Zp and
// Zs (controls, format characters such as the bidirectional and
// zero-width ones, surrogates, private use, unassigned, the line and
// paragraph separators, the spaces, which inside a word pass for its
// end), the default-ignorable ones, which a terminal may draw as nothing
// (variation selectors, fillers), and U+2800, a blank.  And the marks,
// which show as themselves only on a character shown as itself: on the
// opening quote or on an escape they would change what the message says.
// ocultos.cpp is made by ocultos.awk from the Unicode Character
// Database's UnicodeData.txt and DerivedCoreProperties.txt; a test makes
// it again from the installed data and compares.
#pragma once

#include <span>

namespace bolha {

// The code points primeiro to ultimo, both included.
struct Faixa {
  char32_t primeiro;
  char32_t ultimo;
};

// Each in ascending order, neither overlapping nor touching.
extern const std::span<const Faixa> OCULTOS;
// The general categories Mn, Mc and Me.
extern const std::span<const Faixa> MARCAS;

} // namespace bolha
