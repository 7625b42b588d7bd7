// What a 32-bit ARM CPU runs.  GCC has no __builtin_cpu_supports for
// ARM; the kernel tells the program what the CPU has in its auxiliary
// vector (32-bit ARM is built for Linux only).
#include "cpu.hpp"

#include <sys/auxv.h>

namespace bolha {

Recursos recursos_de_hwcap(unsigned long hwcap) {
  return (hwcap & HWCAP_ARM_NEON) != 0 ? recurso::NEON : Recursos{};
}

Recursos sonda_da_cpu() { return recursos_de_hwcap(getauxval(AT_HWCAP)); }

} // namespace bolha
