// Fuzz target for the word reader: arbitrary bytes go in, fed in pieces of
// a size the input chooses, and every word the reader returns or refuses
// must agree with a plain model of the rules written here from scratch:
// whitespace-separated words; an optional sign and one or more ASCII
// digits; the 32-bit range; a UTF-8 byte order mark skipped at the very
// start; a refused word's first 128 bytes kept for its message, and the
// message's quote of the word: printable UTF-8 as typed, the rest
// escaped, and a mark too where no character as typed comes before it;
// cut after 32 characters whatever their bytes and never inside one,
// "..." exactly when the word goes on; and what is left to the next
// reader, from right after the last word.  ASan watches that no byte
// outside the input or the reader's buffer is touched; the reader
// allocates nothing, so a word of any length costs it no memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/citacao.hpp"
#include "console/ocultos.hpp"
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

// How many bytes the well-formed UTF-8 character at the start of s
// takes, or 0: as many as its first byte announces, each after it a
// continuation byte, and a code point that needs them all and is no
// surrogate nor past U+10FFFF.
std::size_t caractere(std::string_view s, char32_t &ponto) {
  const auto b = static_cast<unsigned char>(s[0]);
  const std::size_t n = b < 0x80   ? 1
                        : b < 0xC0 ? 0
                        : b < 0xE0 ? 2
                        : b < 0xF0 ? 3
                        : b < 0xF8 ? 4
                                   : 0;
  if (n == 0 || n > s.size())
    return 0;
  ponto = n == 1 ? b : b & (0x7FU >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0U) != 0x80)
      return 0;
    ponto = ponto << 6U | (c & 0x3FU);
  }
  constexpr char32_t MENOR[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ponto < MENOR[n] || (ponto >= 0xD800 && ponto <= 0xDFFF) ||
      ponto > 0x10FFFF)
    return 0;
  return n;
}

// Every code point of a table marked once, and looked up directly
// rather than by the program's search among its ranges.
std::vector<bool> marcados(std::span<const bolha::Faixa> tabela) {
  std::vector<bool> m(0x110000);
  for (const bolha::Faixa &f : tabela)
    for (char32_t p = f.primeiro; p <= f.ultimo; ++p)
      m[p] = true;
  return m;
}

bool oculto(char32_t ponto) {
  static const std::vector<bool> m = marcados(bolha::OCULTOS);
  return m[ponto];
}

bool marca(char32_t ponto) {
  static const std::vector<bool> m = marcados(bolha::MARCAS);
  return m[ponto];
}

std::string escapes(std::string_view bytes) {
  constexpr char HEX[] = "0123456789abcdef";
  std::string r;
  for (const char b : bytes) {
    const auto c = static_cast<unsigned char>(b);
    r += {'\\', 'x', HEX[c >> 4U], HEX[c & 0xFU]};
  }
  return r;
}

// The most characters a quote shows, and the bytes they can take: a code
// point shown as itself is up to 4, an escape's 4 characters show one.
constexpr std::size_t MOSTRADOS = 32;
constexpr std::size_t GUARDADOS = 4 * MOSTRADOS;

// The message's quote of a word, from the whole word, whatever the reader
// kept of it.
std::string citado(std::string_view palavra) {
  bool cortado = false;
  std::string r = "\"";
  std::size_t largura = 0;
  bool depois_de_escape = true; // the opening quote counts as one
  for (std::size_t i = 0; i < palavra.size();) {
    const std::string_view resto = palavra.substr(i);
    char32_t ponto = 0;
    std::size_t n = caractere(resto, ponto);
    std::string forma;
    std::size_t ocupa = 0;
    if (n == 0) {
      n = 1;
      forma = escapes(resto.substr(0, 1));
      ocupa = 4;
    } else if (ponto == '"' || ponto == '\\') {
      forma = {'\\', static_cast<char>(ponto)};
      ocupa = 2;
    } else if (oculto(ponto) || (depois_de_escape && marca(ponto))) {
      forma = escapes(resto.substr(0, n));
      ocupa = 4 * n;
    } else {
      forma = resto.substr(0, n);
      ocupa = 1;
    }
    if (largura + ocupa > MOSTRADOS) {
      cortado = true;
      break;
    }
    r += forma;
    largura += ocupa;
    depois_de_escape = forma[0] == '\\';
    i += n;
  }
  r += '"';
  if (cortado)
    r += "...";
  return r;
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
    const std::size_t guardados =
        palavra.size() < GUARDADOS ? palavra.size() : GUARDADOS;
    if (t.tamanho != guardados || t.cortado != (palavra.size() > guardados) ||
        std::memcmp(t.bytes, palavra.data(), guardados) != 0)
      __builtin_trap();
    if (bolha::cita(t).vista() != citado(palavra))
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
  confere(*leitor, bolha::le_palavra(*leitor), {bolha::Tipo::acabou, 0}, {});
  confere(*leitor, bolha::le_palavra(*leitor), {bolha::Tipo::acabou, 0}, {});
  // Read to the end: nothing left.
  if (bolha::nao_usados(*leitor) != 0)
    __builtin_trap();
  return 0;
}
