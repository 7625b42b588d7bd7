// The implementations of the program's sort, and the choice among them.
// The kernels are declared in nucleos_lista.hpp, and listed, with what
// each needs of the CPU, in the table of nucleos.cpp.
//
// Every kernel makes the same bubble passes with the same exchanges as the
// reference in referencia.hpp; they differ in how many compare-exchanges one
// instruction does.  None allocates.
#pragma once

#include <cstdint>
#include <span>

namespace bolha {

// A kernel's line of compare-exchange stages: `vetores` vectors of
// `lanes` lanes, one pass a stage, so a sweep of the array makes up to
// lanes * vetores passes.  A sweep with fewer passes left takes a line of
// one vector, a quarter or a half of them.
struct Linha {
  std::int32_t lanes;
  std::int32_t vetores;
};

// The vectors of the shorter line a sweep takes, a half (divisor 2) or a
// quarter (4) of `vetores`, and at least one.  Evaluated at compile time
// only, so the kernels that share it define nothing from it.
constexpr std::int32_t vetores_da_fracao(std::int32_t vetores,
                                         std::int32_t divisor) {
  return vetores / divisor > 1 ? vetores / divisor : 1;
}

// The first `passos` bubble passes over array[0 .. tamanho), each over
// every neighbouring pair from the front; 0 <= passos <= tamanho - 1, and
// passos is 0 when tamanho <= 1.  The whole sort is passos = tamanho - 1.
// The one type of every kernel, on 32-bit elements.
using FazPassos = void(std::int32_t *array, std::int32_t tamanho,
                       std::int32_t passos);

// The same on 16-bit elements: a kernel's twin with twice the lanes in the
// same vectors, for data that span less than 2^16 (curtos.hpp).
using FazPassosCurtos = void(std::int16_t *array, std::int32_t tamanho,
                             std::int32_t passos);

// What a CPU has, among the features beyond some target's baseline that
// a kernel needs: one bit each.
struct Recursos {
  std::uint32_t bits = 0;

  // Whether every feature of `pedidos` is here.
  [[nodiscard]] constexpr bool tem(Recursos pedidos) const {
    return (bits & pedidos.bits) == pedidos.bits;
  }
  friend constexpr Recursos operator|(Recursos a, Recursos b) {
    return {a.bits | b.bits};
  }
};

namespace recurso {
inline constexpr Recursos SSE2{1U << 0}; // x86-64's baseline, not i686's
inline constexpr Recursos SSE41{1U << 1};
inline constexpr Recursos SSE42{1U << 2};
inline constexpr Recursos AVX{1U << 3};
inline constexpr Recursos AVX2{1U << 4};
inline constexpr Recursos AVX512F{1U << 5};
inline constexpr Recursos AVX512BW{1U << 6};
inline constexpr Recursos NEON{1U << 7}; // 32-bit ARM's, from AT_HWCAP
} // namespace recurso

struct Nucleo {
  const char *nome;
  FazPassos *faz_passos;
  Recursos precisa; // what a CPU needs to run it and its twin
  Linha linha;
  FazPassosCurtos *faz_passos_curtos; // its 16-bit twin, or none (nullptr)
  Linha linha_curta;                  // the twin's line: twice the lanes

  // The kernel on elements of type T: faz_passos for std::int32_t, the twin
  // (perhaps none) for std::int16_t; and the line it runs on.
  template <class T> auto *faz_passos_para() const {
    if constexpr (sizeof(T) == sizeof(std::int16_t))
      return faz_passos_curtos;
    else
      return faz_passos;
  }
  template <class T> Linha linha_para() const {
    return sizeof(T) == sizeof(std::int16_t) ? linha_curta : linha;
  }
};

// Every kernel built into the program, widest first; the last one, plain
// scalar code, runs anywhere.
std::span<const Nucleo> nucleos();

// What this CPU has, probed on the first call, in code built for the
// target's baseline, and kept.
Recursos recursos_da_cpu();

// Whether a CPU that has `cpu` runs `nucleo` and its twin.
constexpr bool disponivel(const Nucleo &nucleo, Recursos cpu) {
  return cpu.tem(nucleo.precisa);
}

// The first kernel of `tabela` that a CPU with `cpu` runs, or its last,
// which must need nothing, when no other one runs.  A rule of the
// features alone: it asks the CPU nothing.  `tabela` is not empty.
const Nucleo &escolhe(std::span<const Nucleo> tabela, Recursos cpu);

// escolhe(nucleos(), recursos_da_cpu()), chosen on the first call and
// kept.
const Nucleo &nucleo_escolhido();

// The whole sort of array[0 .. tamanho) with `nucleo`: its 16-bit twin
// when it has one and the data span less than 2^16 (and are no more than
// TAMANHO_MAXIMO, which the twin's copy holds), else the kernel itself.
// The choice is made here, once per sort, from the data; ordena_array is
// this with the chosen kernel.  The copy is one static array, so one sort
// runs at a time.
void ordena_com(const Nucleo &nucleo, std::int32_t *array,
                std::int32_t tamanho);

} // namespace bolha
