// 16-bit elements for data that span less than 2^16: x becomes
// x - minimo - 32768, an int16_t, and back.  The map is monotonic and
// one-to-one on the data, so a sort on the 16-bit copies makes the same
// comparisons with the same outcomes, and the same exchanges, as on the
// 32-bit elements; the kernels' 16-bit twins have twice the lanes.  The
// arithmetic is modular (unsigned), so no value near INT32_MIN or
// INT32_MAX overflows.  Each routine is one linear pass.
#pragma once

#include <cstdint>

namespace bolha {

// Whether array[0 .. tamanho) spans less than 2^16 (max - min <= 65535),
// with its least element in `minimo` when it does; an empty array does.
bool amplitude_curta(const std::int32_t *array, std::int32_t tamanho,
                     std::int32_t &minimo);

// curtos[i] = array[i] - minimo - 32768, for data amplitude_curta took.
void encurta(const std::int32_t *array, std::int32_t tamanho,
             std::int32_t minimo, std::int16_t *curtos);

// The inverse: array[i] = curtos[i] + 32768 + minimo.
void alonga(const std::int16_t *curtos, std::int32_t tamanho,
            std::int32_t minimo, std::int32_t *array);

} // namespace bolha
