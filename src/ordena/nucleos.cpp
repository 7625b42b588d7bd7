#include "nucleos.hpp"

#include <algorithm>
#include <iterator>

namespace bolha {

namespace {

bool sempre() { return true; }

// Widest first: the choice takes the first one the CPU runs.
constexpr Nucleo TODOS[] = {
#include "nucleos_tabela.inc"
};

} // namespace

std::span<const Nucleo> nucleos() { return TODOS; }

const Nucleo &nucleo_escolhido() {
  // The scalar kernel, last, is taken when no other one runs.
  static const Nucleo &escolhido =
      *std::find_if(std::begin(TODOS), std::end(TODOS) - 1,
                    [](const Nucleo &n) { return n.disponivel(); });
  return escolhido;
}

} // namespace bolha
