#include "dialogo.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "console/console.hpp"

namespace bolha {
namespace {

// A short text built at compile time.
struct Texto {
  std::array<char, 64> letras{};
  std::size_t tamanho = 0;

  constexpr void junta(std::string_view parte) {
    for (char c : parte)
      letras.at(tamanho++) = c;
  }
  constexpr void junta(std::int32_t numero) { // numero > 0
    char digitos[10]{};
    std::size_t n = 0;
    for (; numero != 0; numero /= 10)
      digitos[n++] = static_cast<char>('0' + numero % 10);
    while (n > 0)
      letras.at(tamanho++) = digitos[--n];
  }
  constexpr std::string_view vista() const { return {letras.data(), tamanho}; }
};

// The figure in the message is made from the constant, so the text cannot
// drift from the limit it states.
constexpr Texto TEXTO_TAMANHO_INVALIDO = [] {
  static_assert(TAMANHO_MAXIMO > 0);
  Texto texto;
  texto.junta("Tamanho invalido: digite no maximo ");
  texto.junta(TAMANHO_MAXIMO);
  texto.junta(".");
  return texto;
}();
constexpr std::string_view TAMANHO_INVALIDO = TEXTO_TAMANHO_INVALIDO.vista();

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
    escreve("\nDigite o tamanho do array a ser lido (maximo ");
    escreve_inteiro(TAMANHO_MAXIMO);
    escreve("): ");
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
