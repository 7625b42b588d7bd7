// The implementations of the program's sort, and the choice among them.
//
// Every kernel makes the same bubble passes with the same exchanges as the
// reference in ordena.hpp; they differ in how many compare-exchanges one
// instruction does.  None allocates.
#pragma once

#include <cstdint>
#include <span>

namespace bolha {

struct Nucleo {
  const char *nome;
  void (*ordena)(std::int32_t *array, std::int32_t tamanho);
  bool (*disponivel)(); // whether this CPU can run it
};

// Every kernel built into the program, widest first; the last one, plain
// scalar code, runs anywhere.
std::span<const Nucleo> nucleos();

// The first kernel of nucleos() that this CPU can run, chosen on the first
// call and kept.
const Nucleo &nucleo_escolhido();

// Kernels per instruction set, each built in a file of its own with that
// set enabled.  Call one only when its `disponivel` says so.
void ordena_avx512(std::int32_t *array, std::int32_t tamanho);
void ordena_avx2(std::int32_t *array, std::int32_t tamanho);
void ordena_sse41(std::int32_t *array, std::int32_t tamanho);
void ordena_vetorial(std::int32_t *array, std::int32_t tamanho);
void ordena_escalar(std::int32_t *array, std::int32_t tamanho);

} // namespace bolha
