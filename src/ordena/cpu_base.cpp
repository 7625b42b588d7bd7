// A processor family whose kernels all run on its baseline (AArch64,
// WebAssembly, RISC-V): nothing to ask the CPU.
#include "cpu.hpp"

namespace bolha {

Recursos sonda_da_cpu() { return {}; }

} // namespace bolha
