#include "dialogo.hpp"

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "console/citacao.hpp"
#include "console/console.hpp"
#include "mensagens.hpp"

namespace bolha {
namespace {

// The figure in mensagens::PERGUNTA_TAMANHO and TAMANHO_INVALIDO is the
// capacity; the assertion keeps them from drifting apart.
static_assert(TAMANHO_MAXIMO == 10000,
              "the size prompt and its message state the capacity");

// Whether any word was refused: where no person typed the input, no one
// saw the messages when they came, and the exit status tells.
bool houve_recusa = false;

// The user is told why the last word is no answer, and the caller
// repeats its prompt.
void recusa(std::initializer_list<std::string_view> mensagem) {
  avisa(mensagem);
  houve_recusa = true;
}

// A word that is not a 32-bit integer is refused; the end of the input, or
// a failure to read it, ends the run.
void recusa_palavra(const Palavra &palavra) {
  switch (palavra.tipo) {
  case Tipo::inteiro:
    break;
  case Tipo::nao_inteiro:
    recusa({mensagens::ENTRADA_INVALIDA, cita(trecho_da_palavra()).vista(),
            mensagens::NAO_E_INTEIRO});
    return;
  case Tipo::fora_da_faixa:
    recusa({mensagens::ENTRADA_INVALIDA, cita(trecho_da_palavra()).vista(),
            mensagens::FORA_DA_FAIXA});
    return;
  case Tipo::acabou:
  case Tipo::falha:
    // The cursor stands after a prompt: the newline that ends the prompt's
    // line goes where the prompt went, and standard error gets the message
    // alone.
    escreve("\n");
    termina({palavra.tipo == Tipo::acabou ? mensagens::ENTRADA_TERMINOU
                                          : mensagens::ENTRADA_ILEGIVEL});
  }
}

// A count past the capacity, however many digits it has: a number out of
// the 32-bit range with no minus sign is one too.
bool acima_do_maximo(const Palavra &palavra) {
  if (palavra.tipo == Tipo::inteiro)
    return palavra.valor > TAMANHO_MAXIMO;
  const Trecho &trecho = trecho_da_palavra();
  return palavra.tipo == Tipo::fora_da_faixa &&
         !(trecho.tamanho > 0 && trecho.bytes[0] == '-');
}

} // namespace

void escreve_abertura() { escreve(mensagens::ABERTURA); }

std::int32_t le_tamanho() {
  for (;;) {
    escreve(mensagens::PERGUNTA_TAMANHO);
    const Palavra palavra = le_palavra_da_entrada();
    if (acima_do_maximo(palavra))
      recusa({mensagens::TAMANHO_INVALIDO});
    else if (palavra.tipo == Tipo::inteiro)
      return palavra.valor;
    else
      recusa_palavra(palavra);
  }
}

void le_array(std::int32_t *array, std::int32_t tamanho) {
  for (std::int32_t i = 0; i < tamanho; ++i) {
    for (;;) {
      escreve(mensagens::PERGUNTA_ELEMENTO);
      escreve_inteiro(i);
      escreve(mensagens::DEPOIS_DO_INDICE);
      const Palavra palavra = le_palavra_da_entrada();
      if (palavra.tipo == Tipo::inteiro) {
        array[i] = palavra.valor;
        break;
      }
      recusa_palavra(palavra);
    }
  }
}

void imprime_array(const std::int32_t *array, std::int32_t tamanho) {
  escreve(mensagens::LISTAGEM);
  escreve_inteiros(
      {array, tamanho > 0 ? static_cast<std::size_t>(tamanho) : 0U});
}

void escreve_fecho() {
  escreve(mensagens::FECHO);
  descarrega();
}

int estado_de_saida() { return houve_recusa && !entrada_de_terminal() ? 2 : 0; }

} // namespace bolha
