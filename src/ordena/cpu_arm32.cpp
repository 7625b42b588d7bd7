// What a 32-bit ARM CPU runs.  GCC has no __builtin_cpu_supports for
// ARM; the kernel tells the program what the CPU has in its auxiliary
// vector (32-bit ARM is built for Linux only).
#include "nucleos.hpp"

#include <sys/auxv.h>

namespace bolha {

bool tem_neon() { return (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0; }

} // namespace bolha
