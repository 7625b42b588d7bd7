#include "escritor.hpp"

#include <charconv>
#include <cstring>

namespace bolha {

bool esvazia(Escritor &e) {
  const bool tomou =
      e.usados == 0 || e.sumidouro(e.contexto, e.buffer, e.usados);
  e.usados = 0;
  return tomou;
}

bool acrescenta_esvaziando(Escritor &e, std::string_view texto) {
  while (!texto.empty()) {
    if (e.usados == Escritor::CAPACIDADE && !esvazia(e))
      return false;
    const std::size_t n =
        std::min(texto.size(), Escritor::CAPACIDADE - e.usados);
    std::memcpy(e.buffer + e.usados, texto.data(), n);
    e.usados += n;
    texto.remove_prefix(n);
  }
  return true;
}

bool acrescenta_inteiro(Escritor &e, std::int32_t valor) {
  constexpr std::size_t MAIS_LONGO = 11; // "-2147483648"
  if (Escritor::CAPACIDADE - e.usados < MAIS_LONGO && !esvazia(e))
    return false;
  // Straight into the buffer: the listings are most of the output.
  char *const p = e.buffer + e.usados;
  e.usados = static_cast<std::size_t>(
      std::to_chars(p, p + MAIS_LONGO, valor).ptr - e.buffer);
  return true;
}

} // namespace bolha
