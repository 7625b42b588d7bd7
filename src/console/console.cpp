#include "console.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "sistema.hpp"

namespace bolha {
namespace {

bool para_a_saida(void * /*contexto*/, const char *dados, std::size_t tamanho) {
  return sistema::envia(sistema::Canal::saida, dados, tamanho);
}

// Known once the console is open.
sistema::Terminais terminais{};
sistema::MesmoTerminal mesmo_terminal{};

Leitura da_entrada(void * /*contexto*/, unsigned char *destino,
                   std::size_t capacidade) {
  // A terminal echoes a line as it is typed, on its own screen: among the
  // output's lines only when the output is that terminal too.  Typed
  // ahead, its echo is behind the prompt about to go out, and the cursor
  // stays where that prompt leaves it; typed after it, the echo follows
  // the prompt and leaves the cursor where the line ends, at the start of
  // a new line after Enter.  Asked before the prompt goes out, so that an
  // answer to it is never taken for a line typed ahead.
  const bool eco_na_saida = mesmo_terminal.entrada;
  const bool digitada_antes = eco_na_saida && sistema::entrada_pronta();
  // Nothing is at hand, so this read may wait for the user: the prompt
  // must be out first.
  descarrega();
  const Leitura lida = sistema::le_entrada(destino, capacidade);
  if (eco_na_saida && !digitada_antes && lida.bytes > 0)
    detalhe::linha_aberta = destino[lida.bytes - 1] != '\n';
  return lida;
}

// Zero, buffer and all, so in .bss: its source is set when the console
// opens.  (A pointer to a function in its initialiser would put the whole
// reader in .data, 64 KiB of zeros in the program file.)
Leitor entrada{};

// Standard error is where failures are reported; if it cannot be written
// there is nowhere left to say so, and the exit status still tells.  The
// line leaves in one write, so that it stays whole when other programs
// write to the same place.
void escreve_erro(std::initializer_list<std::string_view> partes) {
  char texto[256]; // the program's messages are far shorter
  std::size_t n = 0;
  const std::size_t cabem = sizeof texto - 1; // room for the newline
  // Glued to a prompt on the screen, a message would read as its answer.
  // On a terminal of its own it starts a line there already.
  if (mesmo_terminal.erros && detalhe::linha_aberta) {
    texto[n++] = '\n';
    detalhe::linha_aberta = false;
  }
  for (const std::string_view parte : partes) {
    const std::size_t k = std::min(parte.size(), cabem - n);
    std::memcpy(texto + n, parte.data(), k);
    n += k;
  }
  texto[n++] = '\n';
  (void)sistema::envia(sistema::Canal::erros, texto, n);
}

// At exit, whatever the status: a later reader of the same file starts
// right after the last word this program used.
void devolve_o_que_nao_foi_usado() {
  sistema::devolve_entrada(nao_usados(entrada));
}

// A window that closes with the program would take the listing with it
// before anyone read it.
void pede_enter() { sistema::espera_enter(mensagens::PEDE_ENTER); }

} // namespace

// Zero, as the reader is, until the console opens.
Escritor detalhe::saida{};
bool detalhe::linha_aberta = false;

void abre_console() {
  detalhe::saida.sumidouro = para_a_saida;
  entrada.fonte = da_entrada;
  terminais = sistema::terminais();
  mesmo_terminal = sistema::mesmo_terminal();
  const sistema::MesmoArquivo mesmo = sistema::mesmo_arquivo_que_a_entrada();
  // Not a byte into the input file, not even the message.
  if (mesmo.erros)
    std::exit(1);
  if (mesmo.saida)
    termina({mensagens::MESMO_ARQUIVO});
  // Without them, only the give-back and the wait are lost.
  (void)std::atexit(devolve_o_que_nao_foi_usado);
  if (sistema::janela_propria())
    (void)std::atexit(pede_enter);
}

void descarrega() {
  if (!esvazia(detalhe::saida))
    termina({mensagens::SAIDA_FALHOU});
}

void avisa(std::initializer_list<std::string_view> partes) {
  descarrega();
  escreve_erro(partes);
}

void termina(std::initializer_list<std::string_view> partes) {
  // After a refused write the buffer is empty, so this cannot fail twice.
  if (esvazia(detalhe::saida))
    escreve_erro(partes);
  else
    escreve_erro({mensagens::SAIDA_FALHOU});
  std::exit(1);
}

Palavra le_palavra_da_entrada() { return le_palavra(entrada); }

const Trecho &trecho_da_palavra() { return entrada.trecho; }

bool entrada_de_terminal() { return terminais.entrada; }

} // namespace bolha
