/*
 * Expands newlines into a bounded block; callers resume from the returned count.
 */
#include "crlf.hpp"

namespace bolha {

std::size_t para_crlf(const char *dados, std::size_t tamanho, char *bloco,
                      std::size_t capacidade, std::size_t &postos) {
  std::size_t i = 0;
  std::size_t n = 0;
  for (; i < tamanho; ++i) {
    const bool nova_linha = dados[i] == '\n';
    // With `capacidade` 3, "ab\n" stops here at n = 2, since 2 + 2 > 3.
    if (n + (nova_linha ? 2 : 1) > capacidade)
      break;
    if (nova_linha)
      bloco[n++] = '\r';
    bloco[n++] = dados[i];
  }
  postos = n;
  return i;
}

} // namespace bolha
