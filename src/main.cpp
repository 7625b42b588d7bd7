// bolha: reads up to TAMANHO_MAXIMO integers, lists them, puts them in
// ascending order with the bubble sort and lists them again.  What it
// says, and its exit statuses, are in the manual (doc/bolha.1, in
// Portuguese doc/pt/bolha.1).
#include <cstdint>

#include "console/console.hpp"
#include "dialogo.hpp"
#include "ordena/ordena.hpp"

int main() {
  // Left uninitialised: le_array gives every element that is ever used
  // its value, and nothing past tamanho is read.  On a cache line's
  // boundary: the widest kernel reads the stream 64 bytes at a time from
  // the first element, so no read straddles two lines.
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
