// Fuzz target for the sort: the input's bytes, read as up to 2048 32-bit
// integers, are sorted by the reference bubble sort and by every kernel
// this CPU runs; all results must be equal.  Each kernel works on an
// allocation of exactly the array's size, so ASan reports any access
// before or past it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "nucleos.hpp"
#include "ordena.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados,
                                      std::size_t tamanho) {
  constexpr std::size_t MAXIMO = 2048;
  std::size_t n = tamanho / sizeof(std::int32_t);
  if (n > MAXIMO)
    n = MAXIMO;
  const auto quantos = static_cast<std::int32_t>(n);

  auto esperado = std::make_unique<std::int32_t[]>(n);
  if (n > 0)
    std::memcpy(esperado.get(), dados, n * sizeof(std::int32_t));
  auto original = std::make_unique<std::int32_t[]>(n);
  if (n > 0)
    std::memcpy(original.get(), esperado.get(), n * sizeof(std::int32_t));
  bolha::ordena_array(esperado.get(), quantos, std::less<>{});

  for (const bolha::Nucleo &nucleo : bolha::nucleos()) {
    if (!nucleo.disponivel())
      continue;
    auto v = std::make_unique<std::int32_t[]>(n);
    if (n > 0)
      std::memcpy(v.get(), original.get(), n * sizeof(std::int32_t));
    nucleo.ordena(v.get(), quantos);
    if (n > 0 &&
        std::memcmp(v.get(), esperado.get(), n * sizeof(std::int32_t)) != 0)
      __builtin_trap();
  }
  return 0;
}
