// "00" to "99" as two ASCII bytes each, for the writer's digits.
#pragma once

#include <array>
#include <cstdint>

namespace bolha {

// The first digit in the lower byte.
inline constexpr auto PARES = [] {
  std::array<std::uint16_t, 100> pares{};
  for (unsigned i = 0; i < 100; ++i)
    pares[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
  return pares;
}();

} // namespace bolha
