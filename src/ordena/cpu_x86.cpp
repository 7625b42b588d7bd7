// What an x86 CPU runs, as the compiler's run-time check reads it.
#include "nucleos.hpp"

namespace bolha {

bool tem_avx512() { return __builtin_cpu_supports("avx512f"); }
bool tem_avx2() { return __builtin_cpu_supports("avx2"); }
bool tem_sse41() { return __builtin_cpu_supports("sse4.1"); }

} // namespace bolha
