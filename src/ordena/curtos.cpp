/*
 * Packs 32-bit elements whose spread fits 16 bits into int16_t and back, order kept.
 * amplitude_curta must accept the array first: its minimum is the base both conversions share.
 */
#include "curtos.hpp"

namespace bolha {

namespace {
constexpr std::uint32_t AMPLITUDE = 65536; // values a 16-bit lane holds
constexpr std::int32_t DESVIO = 32768;     // 0 .. 65535 to int16_t's range
} // namespace

// minimo is written only on success; an empty array succeeds with 0.
bool amplitude_curta(const std::int32_t *array, std::int32_t tamanho,
                     std::int32_t &minimo) {
  std::int32_t menor = 0;
  std::int32_t maior = 0;
  if (tamanho > 0)
    menor = maior = array[0];
  for (std::int32_t i = 1; i < tamanho; ++i) {
    menor = array[i] < menor ? array[i] : menor;
    maior = array[i] > maior ? array[i] : maior;
  }
  // max - min in 32 bits unsigned: exact, since max >= min.
  if (static_cast<std::uint32_t>(maior) - static_cast<std::uint32_t>(menor) >=
      AMPLITUDE)
    return false;
  minimo = menor;
  return true;
}

void encurta(const std::int32_t *array, std::int32_t tamanho,
             std::int32_t minimo, std::int16_t *curtos) {
  const auto base = static_cast<std::uint32_t>(minimo);
  for (std::int32_t i = 0; i < tamanho; ++i) {
    // Unsigned, so a negative minimo cannot overflow: with minimo -5, element 10 gives d = 15,
    // stored as -32753.
    const std::uint32_t d = static_cast<std::uint32_t>(array[i]) - base;
    curtos[i] =
        static_cast<std::int16_t>(static_cast<std::int32_t>(d) - DESVIO);
  }
}

void alonga(const std::int16_t *curtos, std::int32_t tamanho,
            std::int32_t minimo, std::int32_t *array) {
  const auto base = static_cast<std::uint32_t>(minimo);
  for (std::int32_t i = 0; i < tamanho; ++i) {
    const auto d = static_cast<std::uint32_t>(curtos[i] + DESVIO);
    // The sum wraps modulo 2^32, undoing the subtraction: -32753 gives d = 15, and -5 + 15 is 10
    // again.
    array[i] = static_cast<std::int32_t>(base + d);
  }
}

} // namespace bolha
