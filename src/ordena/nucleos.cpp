#include "nucleos.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "cpu.hpp"
#include "nucleos_lista.hpp"

namespace bolha {

namespace {

namespace r = recurso;

// Every kernel built for this target, widest first: the choice takes the
// first one the CPU runs, and the last, which needs nothing, when none
// other does.  Among kernels of one width the faster comes first.  A row:
// name, function, what the CPU needs to run it and its twin, line, twin,
// twin's line.
constexpr Nucleo TODOS[] = {
#if BOLHA_X86
    // AVX-512BW for the twin: a CPU with AVX-512F alone takes avx2.
    {"avx512", faz_passos_avx512, r::AVX512F | r::AVX512BW, LINHA_AVX512,
     faz_passos_curtos_avx512, LINHA_CURTA_AVX512},
    {"avx2", faz_passos_avx2, r::AVX2, LINHA_AVX2, faz_passos_curtos_avx2,
     LINHA_CURTA_AVX2},
    {"sse41", faz_passos_sse41, r::SSE41, LINHA_SSE41, faz_passos_curtos_sse41,
     LINHA_CURTA_SSE41},
#endif
#if BOLHA_ARM32
    {"neon", faz_passos_neon, r::NEON, LINHA_NEON, faz_passos_curtos_neon,
     LINHA_CURTA_NEON},
#endif
#if BOLHA_VETORIAL
    {"vetorial", faz_passos_vetorial, Recursos{}, LINHA_VETORIAL,
     faz_passos_curtos_vetorial, LINHA_CURTA_VETORIAL},
#endif
    {"escalar", faz_passos_escalar, Recursos{}, LINHA_ESCALAR, nullptr,
     Linha{}},
};

} // namespace

std::span<const Nucleo> nucleos() { return TODOS; }

namespace {

// What the first ask found, kept in atomics rather than function-local
// statics: a static's guard would link the C++ runtime's exception
// machinery, whose start-up allocation every run would pay for, sorting
// or not.  Two threads that ask at once probe twice and agree.
constexpr std::uint32_t SONDADA = 1U << 31; // no feature's bit
static_assert((recurso::NEON.bits & SONDADA) == 0);
std::atomic<std::uint32_t> sondados{0};
std::atomic<const Nucleo *> escolhido{nullptr};

} // namespace

Recursos recursos_da_cpu() {
  std::uint32_t bits = sondados.load(std::memory_order_relaxed);
  if ((bits & SONDADA) == 0) {
    bits = sonda_da_cpu().bits | SONDADA;
    sondados.store(bits, std::memory_order_relaxed);
  }
  return {bits & ~SONDADA};
}

const Nucleo &escolhe(std::span<const Nucleo> tabela, Recursos cpu) {
  return *std::find_if(tabela.begin(), tabela.end() - 1,
                       [cpu](const Nucleo &n) { return disponivel(n, cpu); });
}

const Nucleo &nucleo_escolhido() {
  const Nucleo *nucleo = escolhido.load(std::memory_order_relaxed);
  if (nucleo == nullptr) {
    nucleo = &escolhe(nucleos(), recursos_da_cpu());
    escolhido.store(nucleo, std::memory_order_relaxed);
  }
  return *nucleo;
}

} // namespace bolha
