// Built for the target's baseline: 4 lanes of 128 bits, which every
// x86-64 CPU (SSE2) and every AArch64 CPU (NEON) has.
#include "nucleos.hpp"
#include "sistolica.hpp"

namespace {

// The line is as long as the vector registers hold without spilling, as
// checked in the compiler's output: the 16 of x86-64 carry 6 vectors of
// stages, AArch64's 32 carry 8 (with 9 or more, GCC 12 keeps values on
// the stack).
#if defined(__aarch64__)
constexpr int VETORES = 8;
#else
constexpr int VETORES = 6;
#endif

} // namespace

void bolha::ordena_vetorial(std::int32_t *array, std::int32_t tamanho) {
  ordena_sistolica<4, VETORES>(array, tamanho);
}
