#include "console.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "sistema.hpp"

namespace bolha {

namespace detalhe {
char saida[CAPACIDADE_SAIDA];
std::size_t usados = 0;
} // namespace detalhe

using detalhe::saida;
using detalhe::usados;

namespace {

constexpr std::string_view ERRO_ESCRITA =
    "Erro: nao foi possivel escrever a saida.";

// Standard error is where failures are reported; if it cannot be written
// there is nowhere left to say so, and the exit status still tells.
void escreve_erro(std::string_view linha) {
  (void)sistema::escreve(sistema::Canal::erros, linha.data(), linha.size());
  (void)sistema::escreve(sistema::Canal::erros, "\n", 1);
}

[[noreturn]] void sai_com_erro(std::string_view linha) {
  escreve_erro(linha);
  std::exit(1);
}

std::size_t enche_da_entrada(void * /*contexto*/, unsigned char *destino,
                             std::size_t capacidade) {
  // Nothing is at hand, so this read may wait for the user: the prompt
  // must be out first.
  descarrega();
  return sistema::le_entrada(destino, capacidade).bytes;
}

Leitor entrada{enche_da_entrada, nullptr};

} // namespace

void descarrega() {
  if (!sistema::escreve(sistema::Canal::saida, saida, usados))
    sai_com_erro(ERRO_ESCRITA);
  usados = 0;
}

void detalhe::escreve_com_descarga(std::string_view texto) {
  while (!texto.empty()) {
    if (usados == sizeof saida)
      descarrega();
    const std::size_t n = std::min(texto.size(), sizeof saida - usados);
    std::memcpy(saida + usados, texto.data(), n);
    usados += n;
    texto.remove_prefix(n);
  }
}

void escreve_inteiro(std::int32_t valor) {
  constexpr std::size_t MAIS_LONGO = 11; // "-2147483648"
  if (sizeof saida - usados < MAIS_LONGO)
    descarrega();
  // Straight into the buffer: the listings are most of the output.
  char *const p = saida + usados;
  usados = static_cast<std::size_t>(
      std::to_chars(p, p + MAIS_LONGO, valor).ptr - saida);
}

void avisa(std::string_view linha) {
  descarrega();
  escreve_erro(linha);
}

void falha(std::string_view linha) {
  descarrega();
  sai_com_erro(linha);
}

Palavra le_palavra_da_entrada() { return le_palavra(entrada); }

} // namespace bolha
