#include "dialogo.hpp"

#include <string_view>

#include "console/console.hpp"

namespace bolha {
namespace {

// The figure in these two texts is the capacity; the assertion keeps them
// from drifting apart.
constexpr std::string_view PERGUNTA_TAMANHO =
    "\nDigite o tamanho do array a ser lido (maximo 10000): ";
constexpr std::string_view TAMANHO_INVALIDO =
    "Tamanho invalido: digite no maximo 10000.";
static_assert(TAMANHO_MAXIMO == 10000,
              "the size prompt and its message state the capacity");

// The cursor stands after a prompt: the newline that ends the prompt's
// line goes where the prompt went, and standard error gets the message
// alone.
[[noreturn]] void termina_sem_entrada(std::string_view motivo) {
  escreve("\n");
  falha(motivo);
}

// One word from the input as a number.  False when the word was refused
// (and the user told why), so the caller repeats its prompt.
bool le_numero(std::int32_t &numero) {
  const Palavra palavra = le_palavra_da_entrada();
  switch (palavra.tipo) {
  case Tipo::inteiro:
    numero = palavra.valor;
    return true;
  case Tipo::nao_inteiro:
    avisa("Entrada invalida: digite um numero inteiro.");
    return false;
  case Tipo::fora_da_faixa:
    avisa("Entrada invalida: digite um numero entre -2147483648 e "
          "2147483647.");
    return false;
  case Tipo::fim:
    termina_sem_entrada(
        "Erro: a entrada terminou antes de todos os numeros serem lidos.");
  case Tipo::falha:
    break;
  }
  termina_sem_entrada("Erro: nao foi possivel ler a entrada.");
}

} // namespace

void escreve_abertura() {
  escreve("Este programa le um array e ordena seus elementos na ordem "
          "crescente, aplicando o metodo Bubble Sort (ordenacao de "
          "bolhas)\n\n");
}

std::int32_t le_tamanho() {
  for (;;) {
    escreve(PERGUNTA_TAMANHO);
    std::int32_t tamanho = 0;
    if (!le_numero(tamanho))
      continue;
    if (tamanho <= TAMANHO_MAXIMO)
      return tamanho;
    avisa(TAMANHO_INVALIDO);
  }
}

void le_array(std::int32_t *array, std::int32_t tamanho) {
  for (std::int32_t i = 0; i < tamanho; ++i) {
    do {
      escreve("\nElemento ");
      escreve_inteiro(i);
      escreve(": ");
    } while (!le_numero(array[i]));
  }
}

void imprime_array(const std::int32_t *array, std::int32_t tamanho) {
  escreve("\n\nElementos do array: ");
  for (std::int32_t i = 0; i < tamanho; ++i) {
    escreve_inteiro(array[i]);
    escreve(" ");
  }
}

void escreve_fecho() {
  escreve("\n\n");
  descarrega();
}

} // namespace bolha
