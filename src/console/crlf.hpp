// Text as a Windows text stream writes it: every "\n" goes out as CR LF.
// Apart from the system layer that uses it, so that its bounds are tested
// on every system.
#pragma once

#include <cstddef>

namespace bolha {

// Puts as much of [dados, dados + tamanho) as fits into `capacidade`
// bytes at `bloco`, each "\n" as CR LF, never one half of a pair; sets
// `postos` to the bytes put there and returns how many bytes of `dados`
// they hold.  Nothing is written past bloco[capacidade - 1].  With
// `capacidade` of 2 or more, at least one byte of a non-empty `dados` is
// taken.
std::size_t para_crlf(const char *dados, std::size_t tamanho, char *bloco,
                      std::size_t capacidade, std::size_t &postos);

} // namespace bolha
