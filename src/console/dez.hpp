// The ten digits of a 32-bit number as the writer puts them, and the
// pairs' table that both processors' digit makers use.
#pragma once

#include <array>
#include <cstdint>

namespace bolha {

// "00" to "99" as two ASCII bytes each, the first digit in the lower byte.
inline constexpr auto PARES = [] {
  std::array<std::uint16_t, 100> pares{};
  for (unsigned i = 0; i < 100; ++i)
    pares[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
  return pares;
}();

// The ten digits of a number, leading zeros included, as two and eight,
// the first digit in the lowest byte.
struct Dez {
  std::uint16_t dois;
  std::uint64_t oito;
};

} // namespace bolha
