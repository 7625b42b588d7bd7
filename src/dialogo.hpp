// The dialogue with the user: the texts, the prompts and the listings.
#pragma once

#include <cstdint>

namespace bolha {

// Capacity of the element store, and the figure the size prompt shows.
inline constexpr std::int32_t TAMANHO_MAXIMO = 10000;

// The banner, followed by an empty line.
void escreve_abertura();

// Asks for the element count until it gets one no larger than
// TAMANHO_MAXIMO.  A count of 0 or less means no elements.  A refused
// word is named in its message on standard error.
std::int32_t le_tamanho();

// Asks for elements 0 to tamanho - 1 and stores them in array[0..tamanho).
// Bad words are refused and asked for again; if the input ends first, the
// program exits with status 1 without listing anything.
void le_array(std::int32_t *array, std::int32_t tamanho);

// Writes the listing header and then each element followed by one space.
void imprime_array(const std::int32_t *array, std::int32_t tamanho);

// The two closing newlines; all output is then written out.
void escreve_fecho();

// The exit status of a dialogue that ran to its end: 0, or 2 when a word
// was refused and no person typed the input, so that a script can tell
// its numbers were not all taken.
int estado_de_saida();

} // namespace bolha
