#include "nucleos.hpp"

#include <algorithm>

#include "cpu.hpp"

namespace bolha {

namespace {

// Widest first: the choice takes the first one the CPU runs.
constexpr Nucleo TODOS[] = {
#include "nucleos_tabela.inc"
};

} // namespace

std::span<const Nucleo> nucleos() { return TODOS; }

Recursos recursos_da_cpu() {
  static const Recursos recursos = sonda_da_cpu();
  return recursos;
}

const Nucleo &escolhe(std::span<const Nucleo> tabela, Recursos cpu) {
  return *std::find_if(tabela.begin(), tabela.end() - 1,
                       [cpu](const Nucleo &n) { return disponivel(n, cpu); });
}

const Nucleo &nucleo_escolhido() {
  static const Nucleo &escolhido = escolhe(nucleos(), recursos_da_cpu());
  return escolhido;
}

} // namespace bolha
