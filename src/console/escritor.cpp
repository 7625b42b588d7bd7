#include "escritor.hpp"

#include <charconv>
#include <cstring>

namespace bolha {

bool descarrega(Escritor &e) {
  const bool tomou =
      e.usados == 0 || e.sumidouro(e.contexto, e.buffer, e.usados);
  e.usados = 0;
  return tomou;
}

bool escreve_com_descarga(Escritor &e, std::string_view texto) {
  while (!texto.empty()) {
    if (e.usados == Escritor::CAPACIDADE && !descarrega(e))
      return false;
    const std::size_t n =
        std::min(texto.size(), Escritor::CAPACIDADE - e.usados);
    std::memcpy(e.buffer + e.usados, texto.data(), n);
    e.usados += n;
    texto.remove_prefix(n);
  }
  return true;
}

bool escreve_inteiro(Escritor &e, std::int32_t valor) {
  constexpr std::size_t MAIS_LONGO = 11; // "-2147483648"
  if (Escritor::CAPACIDADE - e.usados < MAIS_LONGO && !descarrega(e))
    return false;
  // Straight into the buffer: the listings are most of the output.
  char *const p = e.buffer + e.usados;
  e.usados = static_cast<std::size_t>(
      std::to_chars(p, p + MAIS_LONGO, valor).ptr - e.buffer);
  return true;
}

} // namespace bolha
