// Fuzz target for the sort: the input's first two bytes choose a pass
// count k, the rest, read as up to 2048 32-bit integers, get their first k
// passes from the reference bubble sort and from every kernel this CPU
// runs; all results must be equal.  Each kernel works on an
// allocation of exactly the array's size, so ASan reports any access
// before or past it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ordena/nucleos.hpp"
#include "ordena/referencia.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados,
                                      std::size_t tamanho) {
  constexpr std::size_t MAXIMO = 2048;
  if (tamanho < 2)
    return 0;
  const unsigned pedido = dados[0] | unsigned{dados[1]} << 8U;
  dados += 2;
  tamanho -= 2;
  std::size_t n = tamanho / sizeof(std::int32_t);
  if (n > MAXIMO)
    n = MAXIMO;
  const auto quantos = static_cast<std::int32_t>(n);
  // Any count from 0 to n - 1.
  const std::int32_t todos = bolha::todos_os_passos(quantos);
  const auto k = static_cast<std::int32_t>(pedido % (unsigned(todos) + 1U));

  auto esperado = std::make_unique<std::int32_t[]>(n);
  if (n > 0)
    std::memcpy(esperado.get(), dados, n * sizeof(std::int32_t));
  auto original = std::make_unique<std::int32_t[]>(n);
  if (n > 0)
    std::memcpy(original.get(), esperado.get(), n * sizeof(std::int32_t));
  bolha::ordena_referencia(esperado.get(), quantos, k);

  for (const bolha::Nucleo &nucleo : bolha::nucleos()) {
    if (!nucleo.disponivel())
      continue;
    auto v = std::make_unique<std::int32_t[]>(n);
    if (n > 0)
      std::memcpy(v.get(), original.get(), n * sizeof(std::int32_t));
    nucleo.passos(v.get(), quantos, k);
    if (n > 0 &&
        std::memcmp(v.get(), esperado.get(), n * sizeof(std::int32_t)) != 0)
      __builtin_trap();
  }
  return 0;
}
