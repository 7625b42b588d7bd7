// Which of the console's two ways with bytes this build takes: SSE2
// vectors (atalho_sse2.cpp for the word reader, digitos_sse2.hpp for the
// writer) or eight bytes in a 64-bit register, SWAR (atalho_swar.cpp,
// digitos_swar.hpp).  The one place that chooses: every build compiles
// both readers' files, and the one not chosen compiles to nothing.
//
// The choice is the processor family's, known to the compiler: SSE2 is
// in x86-64's baseline, so every x86-64 processor runs it, and its code
// moves 64-bit integers between vectors and registers, which 32-bit x86
// cannot (nor has an i686 baseline SSE2 at all).  The register way needs
// only the integer unit, and runs everywhere else.
//
// BOLHA_CONSOLE_SWAR, defined by a build, takes the register way on
// x86-64 too: the tests build the reader and the writer once more so, to
// check on the machine at hand the code every other processor ships.
#pragma once

#if defined(__x86_64__) && defined(__SSE2__) && !defined(BOLHA_CONSOLE_SWAR)
#define BOLHA_CONSOLE_SSE2 1
#else
#define BOLHA_CONSOLE_SSE2 0
#endif
