#include "console.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "sistema.hpp"

namespace bolha {
namespace {

bool para_a_saida(void * /*contexto*/, const char *dados, std::size_t tamanho) {
  return sistema::escreve(sistema::Canal::saida, dados, tamanho);
}

Leitura da_entrada(void * /*contexto*/, unsigned char *destino,
                   std::size_t capacidade) {
  // Nothing is at hand, so this read may wait for the user: the prompt
  // must be out first.
  descarrega();
  return sistema::le_entrada(destino, capacidade);
}

Leitor entrada{da_entrada, nullptr};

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

// At exit, whatever the status: a later reader of the same file starts
// right after the last word this program used.
void devolve_o_que_nao_foi_usado() {
  sistema::devolve_entrada(nao_usados(entrada));
}

// A window that closes with the program would take the listing with it
// before anyone read it.
void pede_enter() {
  sistema::espera_enter("Pressione Enter para fechar a janela.");
}

} // namespace

Escritor detalhe::saida{para_a_saida, nullptr};

void detalhe::saida_recusada() {
  sai_com_erro("Erro: nao foi possivel escrever a saida.");
}

void abre_console() {
  const sistema::MesmoArquivo mesmo = sistema::mesmo_arquivo_que_a_entrada();
  if (mesmo.saida || mesmo.erros) {
    // Not a byte into the input file, not even the message.
    if (!mesmo.erros)
      escreve_erro("Erro: a entrada e a saida sao o mesmo arquivo.");
    std::exit(1);
  }
  // Without them, only the give-back and the wait are lost.
  (void)std::atexit(devolve_o_que_nao_foi_usado);
  if (sistema::janela_propria())
    (void)std::atexit(pede_enter);
}

void descarrega() {
  if (!descarrega(detalhe::saida))
    detalhe::saida_recusada();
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
