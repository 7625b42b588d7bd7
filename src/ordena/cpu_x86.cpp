// What an x86 CPU runs, as the compiler's run-time check reads it.
#include "nucleos.hpp"

namespace bolha {

// The AVX-512 kernel's 16-bit twin needs BW too; every AVX-512 CPU since
// Skylake-SP has it.
bool tem_avx512() {
  return __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw");
}
bool tem_avx2() { return __builtin_cpu_supports("avx2"); }
bool tem_sse41() { return __builtin_cpu_supports("sse4.1"); }

} // namespace bolha
