#include "ordena.hpp"

#include "curtos.hpp"
#include "dialogo.hpp"
#include "nucleos.hpp"
#include "referencia.hpp"

namespace bolha {

namespace {

// The most elements the 16-bit copy holds: as many as the program reads.
// Longer arrays take the 32-bit lanes.
constexpr std::int32_t MAXIMO_CURTOS = TAMANHO_MAXIMO;

// The copy itself, in static storage rather than on the stack, where it
// would take 20 KiB of every run, whether the data span 16 bits or not,
// and fault under a small stack limit.  Zero-filled, so it costs the file
// nothing; aligned as the program's own array, for the kernels' loads.
alignas(64) std::int16_t curtos[MAXIMO_CURTOS];

} // namespace

void ordena_com(const Nucleo &nucleo, std::int32_t *array,
                std::int32_t tamanho) {
  const std::int32_t passos = todos_os_passos(tamanho);
  std::int32_t minimo = 0;
  if (nucleo.faz_passos_curtos == nullptr || passos == 0 ||
      tamanho > MAXIMO_CURTOS || !amplitude_curta(array, tamanho, minimo)) {
    nucleo.faz_passos(array, tamanho, passos);
    return;
  }
  encurta(array, tamanho, minimo, curtos);
  nucleo.faz_passos_curtos(curtos, tamanho, passos);
  alonga(curtos, tamanho, minimo, array);
}

void ordena_array(std::int32_t *array, std::int32_t tamanho) {
  // No pass to make asks nothing of the CPU.
  if (todos_os_passos(tamanho) == 0)
    return;
  ordena_com(nucleo_escolhido(), array, tamanho);
}

} // namespace bolha
