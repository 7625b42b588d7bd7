// The probe of what this CPU has, one file for each processor family
// that has kernels beyond its baseline (cpu_FAMILY.cpp), and cpu_base.cpp
// for the others.  Built for the baseline, so that it runs on every CPU
// of its target.  The program asks it through recursos_da_cpu(), once.
// Where a family's CPU is asked through words it answers, the reading and
// the rule that turns the words into features are apart, so that the rule
// is tested on any host with the words of CPUs it is not.
#pragma once

#include <cstdint>

#include "nucleos.hpp"

namespace bolha {

// What this CPU has, asked of it now.
Recursos sonda_da_cpu();

// On 32-bit ARM, what the kernel's hardware-capability word (AT_HWCAP)
// says the CPU has.
Recursos recursos_de_hwcap(unsigned long hwcap);

// What an x86 CPU and its system answered: cpuid's leaves 0, 1 and 7
// (subleaf 0), and the register state the system saves (XCR0).
struct PalavrasX86 {
  std::uint32_t folhas = 0;   // the highest leaf, leaf 0's EAX; 0: no cpuid
  std::uint32_t folha1_c = 0; // leaf 1's ECX
  std::uint32_t folha1_d = 0; // leaf 1's EDX
  // Leaf 7's EBX, as the CPU answered it even past `folhas`, where a CPU
  // answers with the words of another leaf.
  std::uint32_t folha7_b = 0;
  // XCR0, as xgetbv reads it where leaf 1 says the system enabled it
  // (OSXSAVE); 0 elsewhere, where xgetbv would fault.
  std::uint64_t xcr0 = 0;
};

// On x86, what a CPU that answered `p` runs: a feature only where its bit
// is set in a leaf the CPU has (up to `folhas`), and AVX's and AVX-512's
// only where the system saves their registers (OSXSAVE, and XCR0's bits of
// that state).  A rule of the words alone: it asks the CPU nothing.
Recursos recursos_de_cpuid(const PalavrasX86 &p);

} // namespace bolha
