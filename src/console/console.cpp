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
// there is nowhere left to say so, and the exit status still tells.  The
// line leaves in one write, so that it stays whole when other programs
// write to the same place.
void escreve_erro(std::string_view linha) {
  char texto[256]; // the program's messages are far shorter
  const std::size_t n = std::min(linha.size(), sizeof texto - 1);
  std::memcpy(texto, linha.data(), n);
  texto[n] = '\n';
  (void)sistema::escreve(sistema::Canal::erros, texto, n + 1);
}

[[noreturn]] void sai_com_erro(std::string_view linha) {
  escreve_erro(linha);
  std::exit(1);
}

std::size_t enche_da_entrada(void *contexto, unsigned char *destino,
                             std::size_t capacidade);

Leitor entrada{enche_da_entrada, nullptr};

// At exit, whatever the status: a later reader of the same file starts
// right after the last word this program used.
void devolve_o_que_nao_foi_usado() {
  sistema::devolve_entrada(nao_usados(entrada));
}

std::size_t enche_da_entrada(void * /*contexto*/, unsigned char *destino,
                             std::size_t capacidade) {
  // Nothing is at hand, so this read may wait for the user: the prompt
  // must be out first.
  descarrega();
  static const bool devolve_na_saida =
      std::atexit(devolve_o_que_nao_foi_usado) == 0;
  (void)devolve_na_saida;
  const sistema::Leitura lida = sistema::le_entrada(destino, capacidade);
  return lida.erro ? FALHA_NA_LEITURA : lida.bytes;
}

// Before the first byte goes out: a program whose output is its own input
// would read its prompts back as answers, without end.
void confere_entrada_e_saida() {
  if (sistema::entrada_e_saida_sao_o_mesmo_arquivo())
    sai_com_erro("Erro: a entrada e a saida sao o mesmo arquivo.");
}

} // namespace

void descarrega() {
  static const bool conferido = (confere_entrada_e_saida(), true);
  (void)conferido;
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
