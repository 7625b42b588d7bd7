// A number's ten decimal digits in a 64-bit register, two at a time, on
// every processor but x86-64.  The writer includes the one instrucoes.hpp
// chooses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dez.hpp"

namespace bolha {
namespace {

// The ten digits of u.  u * C, C = 2^57 / 10^8 rounded up, holds u / 10^8
// in its top seven bits and the rest as a fraction below them; each
// further pair is the top of that fraction times 100, taken as times 25
// with the point two bits lower each time (the same bits; 25 is two
// shifted additions, 100 three).  Exact for every 32-bit u (checked over
// all of them).  One short step a pair in a chain, where dividing by
// 10^4, then 100, then 10 made a longer chain and more work, and the next
// numbers' digits wait behind a long one.
inline Dez dez_digitos(std::uint32_t u) {
  constexpr std::uint64_t C = 1441151881;
  std::uint64_t t = u * C;
  const std::uint16_t dois = PARES[static_cast<std::size_t>(t >> 57)];
  std::uint64_t oito = 0;
  for (int i = 0; i < 4; ++i) {
    const int bits = 57 - 2 * i;
    t = (t & ((std::uint64_t{1} << bits) - 1)) * 25;
    const auto par = static_cast<std::size_t>(t >> (bits - 2));
    oito |= std::uint64_t{PARES[par]} << (16 * i);
  }
  return {dois, oito};
}

} // namespace
} // namespace bolha
