// The program's texts as the tests expect them, written with "\n", and
// the whole outputs built from them.  Shared by the tests that run the
// program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace teste::textos {

inline const std::string ABERTURA =
    "Este programa le um array e ordena seus elementos na ordem crescente, "
    "aplicando o metodo Bubble Sort (ordenacao de bolhas)\n\n";
inline const std::string PERGUNTA_TAMANHO =
    "\nDigite o tamanho do array a ser lido (maximo 10000): ";
inline const std::string FECHO = "\n\n";

// The messages for a refused word, given the word as they show it
// (`citada`: the quotes, the escapes and any cut included).
inline std::string nao_inteiro(const std::string &citada) {
  return "Entrada invalida: " + citada + " nao e um numero inteiro.\n";
}
inline std::string fora_da_faixa(const std::string &citada) {
  return "Entrada invalida: " + citada +
         " nao esta entre -2147483648 e 2147483647.\n";
}
inline const std::string GRANDE_DEMAIS =
    "Tamanho invalido: digite no maximo 10000.\n";
// When the input runs out or fails, the prompt's line is ended on standard
// output, where the prompt is, and standard error gets the reason alone.
inline const std::string FIM_DA_LINHA = "\n";
inline const std::string ACABOU =
    "Erro: a entrada terminou antes de todos os numeros serem lidos.\n";
inline const std::string NAO_LEU = "Erro: nao foi possivel ler a entrada.\n";

// `texto` with every "\n" as CR LF, as Windows text streams write it.
inline std::string com_crlf(const std::string &texto) {
  std::string r;
  for (char c : texto) {
    if (c == '\n')
      r += '\r';
    r += c;
  }
  return r;
}

inline std::string pergunta(int indice) {
  return "\nElemento " + std::to_string(indice) + ": ";
}

inline std::string perguntas(int quantas) {
  std::string texto;
  for (int i = 0; i < quantas; ++i)
    texto += pergunta(i);
  return texto;
}

inline std::string listagem(const std::vector<std::int64_t> &valores) {
  std::string texto = "\n\nElementos do array: ";
  for (auto v : valores)
    texto += std::to_string(v) + " ";
  return texto;
}

// The output of a run that read `lidos` and listed them, then `ordenados`.
inline std::string completa(const std::string &antes_dos_elementos,
                            const std::vector<std::int64_t> &lidos,
                            const std::vector<std::int64_t> &ordenados) {
  return ABERTURA + antes_dos_elementos + listagem(lidos) +
         listagem(ordenados) + FECHO;
}

inline std::string repete(const std::string &texto, int vezes) {
  std::string r;
  while (vezes-- > 0)
    r += texto;
  return r;
}

} // namespace teste::textos
