// The probe of what this CPU has, one file for each processor family
// that has kernels beyond its baseline (cpu_FAMILY.cpp), and cpu_base.cpp
// for the others.  Built for the baseline, so that it runs on every CPU
// of its target.  The program asks it through recursos_da_cpu(), once.
#pragma once

#include "nucleos.hpp"

namespace bolha {

// What this CPU has, asked of it now.
Recursos sonda_da_cpu();

// On 32-bit ARM, what the kernel's hardware-capability word (AT_HWCAP)
// says the CPU has.
Recursos recursos_de_hwcap(unsigned long hwcap);

} // namespace bolha
