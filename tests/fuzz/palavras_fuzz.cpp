// Fuzz target for the word reader: arbitrary bytes go in, fed in pieces of
// a size the input chooses, and every word the reader returns or refuses
// must agree with a plain model of the rules written here from scratch:
// whitespace-separated words; an optional sign and one or more ASCII
// digits; the 32-bit range; a UTF-8 byte order mark skipped at the very
// start; a refused word's first 32 bytes kept for its message; and what
// is left to the next reader, from right after the last word.  ASan
// watches that no byte outside the input or the reader's buffer is
// touched; the reader allocates nothing, so a word of any length costs it
// no memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "console/palavras.hpp"

namespace {

struct Entrada {
  const std::uint8_t *dados;
  std::size_t tamanho;
  std::size_t pedaco;
  std::size_t lido = 0;
  bool acabou = false;
};

bolha::Leitura enche(void *contexto, unsigned char *destino, std::size_t cap) {
  auto &f = *static_cast<Entrada *>(contexto);
  if (f.acabou)
    __builtin_trap(); // asked again after it said the input had ended
  std::size_t n = f.tamanho - f.lido;
  if (n > f.pedaco)
    n = f.pedaco;
  if (n > cap)
    n = cap;
  std::memcpy(destino, f.dados + f.lido, n);
  f.lido += n;
  f.acabou = n == 0;
  return {n, false};
}

bool separador(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

bolha::Palavra modelo(std::string_view w) {
  bool negativo = false;
  if (w.front() == '+' || w.front() == '-') {
    negativo = w.front() == '-';
    w.remove_prefix(1);
  }
  if (w.empty())
    return {bolha::Tipo::nao_inteiro, 0};
  for (char c : w)
    if (c < '0' || c > '9')
      return {bolha::Tipo::nao_inteiro, 0};
  while (w.size() > 1 && w.front() == '0')
    w.remove_prefix(1);
  // Compare as decimal strings of equal length: no arithmetic to overflow.
  const std::string_view limite = negativo ? "2147483648" : "2147483647";
  if (w.size() > limite.size() || (w.size() == limite.size() && w > limite))
    return {bolha::Tipo::fora_da_faixa, 0};
  std::int64_t v = 0;
  for (char c : w)
    v = v * 10 + (c - '0');
  return {bolha::Tipo::inteiro, static_cast<std::int32_t>(negativo ? -v : v)};
}

void confere(const bolha::Leitor &leitor, bolha::Palavra lida,
             bolha::Palavra esperada, std::string_view palavra) {
  if (lida.tipo != esperada.tipo)
    __builtin_trap();
  if (lida.tipo == bolha::Tipo::inteiro && lida.valor != esperada.valor)
    __builtin_trap();
  if (lida.tipo == bolha::Tipo::nao_inteiro ||
      lida.tipo == bolha::Tipo::fora_da_faixa) {
    const bolha::Trecho &t = leitor.trecho;
    const std::size_t guardados = palavra.size() < bolha::Trecho::CAPACIDADE
                                      ? palavra.size()
                                      : bolha::Trecho::CAPACIDADE;
    if (t.tamanho != guardados || t.cortado != (palavra.size() > guardados) ||
        std::memcmp(t.bytes, palavra.data(), guardados) != 0)
      __builtin_trap();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados,
                                      std::size_t tamanho) {
  if (tamanho == 0)
    return 0;
  // The first byte picks the piece size: 1 to 255, or 0 for "all at once".
  const std::size_t pedaco = dados[0] == 0 ? tamanho : dados[0];
  ++dados;
  --tamanho;

  Entrada fonte{dados, tamanho, pedaco};
  static auto leitor = std::make_unique<bolha::Leitor>();
  *leitor = bolha::Leitor{enche, &fonte};

  const std::string_view texto(reinterpret_cast<const char *>(dados), tamanho);
  std::size_t i = texto.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    while (i < texto.size() && separador(static_cast<unsigned char>(texto[i])))
      ++i;
    if (i == texto.size())
      break;
    std::size_t fim = i;
    while (fim < texto.size() &&
           !separador(static_cast<unsigned char>(texto[fim])))
      ++fim;
    const std::string_view palavra = texto.substr(i, fim - i);
    const bolha::Palavra lida = bolha::le_palavra(*leitor);
    confere(*leitor, lida, modelo(palavra), palavra);
    // The next reader would start right after the word: what the source
    // handed out past it is what is left.
    if (bolha::nao_usados(*leitor) != fonte.lido - fim)
      __builtin_trap();
    i = fim;
  }
  confere(*leitor, bolha::le_palavra(*leitor), {bolha::Tipo::fim, 0}, {});
  confere(*leitor, bolha::le_palavra(*leitor), {bolha::Tipo::fim, 0}, {});
  // Read to the end: nothing left.
  if (bolha::nao_usados(*leitor) != 0)
    __builtin_trap();
  return 0;
}
