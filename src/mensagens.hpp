// Every text the program shows its user, in one place: the dialogue's
// banner, prompts and listings, why a word is refused, and the console's
// errors and its last line on a window of its own.  Byte for byte what
// the manual (doc/bolha.1) states and the tests compare whole: a script
// may read them, so they change only with the manual.
//
// Plain ASCII: the program writes them as they are on every system.
#pragma once

#include <string_view>

namespace bolha::mensagens {

// ---- The dialogue (dialogo.cpp) ----

inline constexpr std::string_view ABERTURA =
    "Este programa le um array e ordena seus elementos na ordem crescente, "
    "aplicando o metodo Bubble Sort (ordenacao de bolhas)\n\n";

// Both state the capacity, TAMANHO_MAXIMO (dialogo.cpp checks it).
inline constexpr std::string_view PERGUNTA_TAMANHO =
    "\nDigite o tamanho do array a ser lido (maximo 10000): ";
inline constexpr std::string_view TAMANHO_INVALIDO =
    "Tamanho invalido: digite no maximo 10000.";

// The element prompt: these two around the element's index.
inline constexpr std::string_view PERGUNTA_ELEMENTO = "\nElemento ";
inline constexpr std::string_view DEPOIS_DO_INDICE = ": ";

// Before each listing; each number follows with one space.
inline constexpr std::string_view LISTAGEM = "\n\nElementos do array: ";

// After the second listing.
inline constexpr std::string_view FECHO = "\n\n";

// A refused word: ENTRADA_INVALIDA, the word quoted, then why.
inline constexpr std::string_view ENTRADA_INVALIDA = "Entrada invalida: ";
inline constexpr std::string_view NAO_E_INTEIRO = " nao e um numero inteiro.";
inline constexpr std::string_view FORA_DA_FAIXA =
    " nao esta entre -2147483648 e 2147483647.";

// The input ran out, or could not be read, before every number came.
inline constexpr std::string_view ENTRADA_TERMINOU =
    "Erro: a entrada terminou antes de todos os numeros serem lidos.";
inline constexpr std::string_view ENTRADA_ILEGIVEL =
    "Erro: nao foi possivel ler a entrada.";

// ---- The console (console/console.hpp, console/console.cpp) ----

inline constexpr std::string_view SAIDA_FALHOU =
    "Erro: nao foi possivel escrever a saida.";
inline constexpr std::string_view MESMO_ARQUIVO =
    "Erro: a entrada e a saida sao o mesmo arquivo.";

// Where the program has a window of its own (Windows), its last line.
inline constexpr std::string_view PEDE_ENTER =
    "Pressione Enter para fechar a janela.";

} // namespace bolha::mensagens
