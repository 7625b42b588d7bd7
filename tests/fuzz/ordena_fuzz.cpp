// Fuzz target for the sort: the input's first two bytes choose a pass
// count k, the rest, read as up to 2048 32-bit integers, get their first k
// passes from the reference bubble sort and from every kernel this CPU
// runs; all results must be equal.  The same bytes read as up to 2048
// 16-bit integers go the same way through every kernel's 16-bit twin.
// Each kernel works on an allocation of exactly the array's size, so
// ASan reports any access before or past it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ordena/nucleos.hpp"
#include "ordena/referencia.hpp"

namespace {

template <class T>
void confere(const std::uint8_t *dados, std::size_t tamanho, unsigned pedido) {
  constexpr std::size_t MAXIMO = 2048;
  std::size_t n = tamanho / sizeof(T);
  if (n > MAXIMO)
    n = MAXIMO;
  const auto quantos = static_cast<std::int32_t>(n);
  // Any count from 0 to n - 1.
  const std::int32_t todos = bolha::todos_os_passos(quantos);
  const auto k = static_cast<std::int32_t>(pedido % (unsigned(todos) + 1U));

  auto esperado = std::make_unique<T[]>(n);
  if (n > 0)
    std::memcpy(esperado.get(), dados, n * sizeof(T));
  auto original = std::make_unique<T[]>(n);
  if (n > 0)
    std::memcpy(original.get(), esperado.get(), n * sizeof(T));
  bolha::ordena_referencia(esperado.get(), quantos, k);

  for (const bolha::Nucleo &nucleo : bolha::nucleos()) {
    if (!bolha::disponivel(nucleo, bolha::recursos_da_cpu()) ||
        nucleo.faz_passos_para<T>() == nullptr)
      continue;
    auto v = std::make_unique<T[]>(n);
    if (n > 0)
      std::memcpy(v.get(), original.get(), n * sizeof(T));
    nucleo.faz_passos_para<T>()(v.get(), quantos, k);
    if (n > 0 && std::memcmp(v.get(), esperado.get(), n * sizeof(T)) != 0)
      __builtin_trap();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados,
                                      std::size_t tamanho) {
  if (tamanho < 2)
    return 0;
  const unsigned pedido = dados[0] | unsigned{dados[1]} << 8U;
  confere<std::int32_t>(dados + 2, tamanho - 2, pedido);
  confere<std::int16_t>(dados + 2, tamanho - 2, pedido);
  return 0;
}
