#include "utf16.hpp"

#include <algorithm>

namespace bolha {
namespace {

constexpr char32_t SUBSTITUTO = 0xFFFD;

// What the UTF-8 sequence at the start of some bytes is.
struct Sequencia {
  enum class Como { valido, cortado, invalido } como;
  std::size_t tamanho; // the sequence's bytes, or the invalid part's
  char32_t ponto;
};

// Unicode's table of well-formed sequences: the second byte's range
// keeps out overlong forms, surrogates and what is past U+10FFFF; the
// others are continuation bytes.
Sequencia decodifica(const unsigned char *p, std::size_t n) {
  const unsigned char b = p[0];
  if (b < 0x80)
    return {Sequencia::Como::valido, 1, b};
  std::size_t tamanho = 0;
  unsigned char menor = 0x80;
  unsigned char maior = 0xBF;
  if (b >= 0xC2 && b <= 0xDF)
    tamanho = 2;
  else if (b >= 0xE0 && b <= 0xEF)
    tamanho = 3;
  else if (b >= 0xF0 && b <= 0xF4)
    tamanho = 4;
  else
    return {Sequencia::Como::invalido, 1, 0};
  if (b == 0xE0)
    menor = 0xA0;
  else if (b == 0xED)
    maior = 0x9F;
  else if (b == 0xF0)
    menor = 0x90;
  else if (b == 0xF4)
    maior = 0x8F;
  char32_t c = b & (0x7F >> tamanho);
  for (std::size_t k = 1; k < tamanho; ++k) {
    if (k == n)
      return {Sequencia::Como::cortado, k, 0};
    if (p[k] < menor || p[k] > maior)
      return {Sequencia::Como::invalido, k, 0};
    c = (c << 6) | (p[k] & 0x3F);
    menor = 0x80;
    maior = 0xBF;
  }
  return {Sequencia::Como::valido, tamanho, c};
}

wchar_t *poe16(wchar_t *q, const Sequencia &sequencia) {
  const char32_t c =
      sequencia.como == Sequencia::Como::valido ? sequencia.ponto : SUBSTITUTO;
  if (c < 0x10000) {
    *q++ = static_cast<wchar_t>(c);
    return q;
  }
  *q++ = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
  *q++ = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  return q;
}

unsigned char *poe8(unsigned char *q, char32_t c) {
  if (c < 0x80) {
    *q++ = static_cast<unsigned char>(c);
  } else if (c < 0x800) {
    *q++ = static_cast<unsigned char>(0xC0 | (c >> 6));
    *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *q++ = static_cast<unsigned char>(0xE0 | (c >> 12));
    *q++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  } else {
    *q++ = static_cast<unsigned char>(0xF0 | (c >> 18));
    *q++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    *q++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  return q;
}

// A unit's value: wchar_t is 16 bits and unsigned on Windows, 32 and
// signed where the tests also run this code.
constexpr char32_t valor(wchar_t u) { return static_cast<char32_t>(u); }

constexpr bool e_alto(wchar_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool e_baixo(wchar_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point of a pair: each half holds ten of its bits.
constexpr char32_t junta(wchar_t alto, wchar_t baixo) {
  return 0x10000 + ((valor(alto) & 0x3FF) << 10) + (valor(baixo) & 0x3FF);
}

} // namespace

std::size_t para_utf16(const char *dados, std::size_t tamanho, Meia8 &resto,
                       wchar_t *destino) {
  const auto *p = reinterpret_cast<const unsigned char *>(dados);
  const unsigned char *const fim = p + tamanho;
  wchar_t *q = destino;
  if (resto.tamanho > 0) {
    // The kept bytes, finished from the new ones: they began a
    // well-formed sequence, so what ends it comes after them.
    unsigned char junto[4];
    std::copy_n(resto.bytes, resto.tamanho, junto);
    const std::size_t novos = std::min(tamanho, sizeof junto - resto.tamanho);
    std::copy_n(p, novos, junto + resto.tamanho);
    const Sequencia sequencia = decodifica(junto, resto.tamanho + novos);
    if (sequencia.como == Sequencia::Como::cortado) {
      std::copy_n(junto, sequencia.tamanho, resto.bytes);
      resto.tamanho = sequencia.tamanho;
      return 0;
    }
    q = poe16(q, sequencia);
    p += sequencia.tamanho - resto.tamanho;
    resto.tamanho = 0;
  }
  while (p < fim) {
    const Sequencia sequencia =
        decodifica(p, static_cast<std::size_t>(fim - p));
    if (sequencia.como == Sequencia::Como::cortado) {
      std::copy_n(p, sequencia.tamanho, resto.bytes);
      resto.tamanho = sequencia.tamanho;
      break;
    }
    q = poe16(q, sequencia);
    p += sequencia.tamanho;
  }
  return static_cast<std::size_t>(q - destino);
}

std::size_t para_utf8(const wchar_t *dados, std::size_t tamanho, wchar_t &alto,
                      unsigned char *destino) {
  unsigned char *q = destino;
  wchar_t antes = alto;
  for (std::size_t i = 0; i < tamanho; ++i) {
    const wchar_t u = dados[i];
    if (antes != 0 && e_baixo(u)) {
      q = poe8(q, junta(antes, u));
      antes = 0;
      continue;
    }
    if (antes != 0) // a high surrogate with no low one after it
      q = poe8(q, SUBSTITUTO);
    antes = e_alto(u) ? u : 0;
    if (antes == 0)
      q = poe8(q, e_baixo(u) ? SUBSTITUTO : valor(u));
  }
  alto = antes;
  return static_cast<std::size_t>(q - destino);
}

} // namespace bolha
