// bolha: reads up to TAMANHO_MAXIMO integers, lists them, puts them in
// ascending order with the bubble sort and lists them again.
//
// Arguments and the environment are ignored.  Exit status 0 when the whole
// dialogue ran; 2 when it ran but words were refused from an input no
// person typed; 1, with a line on standard error, when standard input is
// also standard output or standard error (the line is left out when
// standard error is that file), when the input ended before every number
// was read, when it could not be read, or when standard output could not
// be written.
#include <cstdint>

#include "console/console.hpp"
#include "dialogo.hpp"
#include "ordena/ordena.hpp"

int main() {
  // Left uninitialised: le_array gives every element that is ever used
  // its value, and nothing past tamanho is read.
  alignas(64) std::int32_t array[bolha::TAMANHO_MAXIMO];

  bolha::abre_console();
  bolha::escreve_abertura();
  const std::int32_t tamanho = bolha::le_tamanho();
  bolha::le_array(array, tamanho);
  bolha::imprime_array(array, tamanho);
  bolha::ordena_array(array, tamanho);
  bolha::imprime_array(array, tamanho);
  bolha::escreve_fecho();
  return bolha::estado_de_saida();
}
