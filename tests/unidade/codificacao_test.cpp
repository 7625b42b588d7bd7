// Every edge of UTF-8 and UTF-16, both ways: the Windows console's
// conversions (utf16.hpp) and a quote's reading of a word's UTF-8
// (citacao.hpp), each at the last and first code point of every length,
// on both sides of the surrogates and at the end of Unicode, and at the
// forms just past them that are not well formed.  The bytes and units are
// written as escapes, so that neither this file's encoding nor wchar_t's
// width (16 bits on Windows, 32 elsewhere) changes what is tested.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/citacao.hpp"
#include "console/palavras.hpp"
#include "console/utf16.hpp"

namespace {

enum class Sentido {
  ambos,  // well formed: each the other's conversion
  para16, // UTF-8 that is not: each bad part one U+FFFD
  para8,  // UTF-16 that is not: each lone surrogate one U+FFFD
};

struct Fronteira {
  const char *nome;
  Sentido sentido;
  std::string utf8;
  std::wstring utf16;
  // The quote of 28 characters and then these bytes, from the 29th on:
  // there is room for one escape of 4 only, so a code point escaped whole
  // goes whole or not at all, and a byte that begins nothing well formed
  // is escaped alone.
  std::string citada;
};

const std::string SUBSTITUTO = "\xef\xbf\xbd";
const std::string CORTE = "\"...";

const Fronteira fronteiras[] = {
    {"U+007F", Sentido::ambos, "\x7f", L"\x7f", R"(\x7f")"},
    {"U+0080", Sentido::ambos, "\xc2\x80", L"\x80", CORTE},
    {"U+07FF", Sentido::ambos, "\xdf\xbf", L"\x7ff", "\xdf\xbf\""},
    {"U+0800", Sentido::ambos, "\xe0\xa0\x80", L"\x800", "\xe0\xa0\x80\""},
    {"U+D7FF", Sentido::ambos, "\xed\x9f\xbf", L"\xd7ff", CORTE},
    {"U+E000", Sentido::ambos, "\xee\x80\x80", L"\xe000", CORTE},
    {"U+FFFF", Sentido::ambos, "\xef\xbf\xbf", L"\xffff", CORTE},
    {"U+10000", Sentido::ambos, "\xf0\x90\x80\x80",
     L"\xd800"
     L"\xdc00",
     "\xf0\x90\x80\x80\""},
    {"U+103FF", Sentido::ambos, "\xf0\x90\x8f\xbf",
     L"\xd800"
     L"\xdfff",
     CORTE},
    {"U+10FC00", Sentido::ambos, "\xf4\x8f\xb0\x80",
     L"\xdbff"
     L"\xdc00",
     CORTE},
    {"U+10FFFF", Sentido::ambos, "\xf4\x8f\xbf\xbf",
     L"\xdbff"
     L"\xdfff",
     CORTE},
    // Overlong forms of the last code points of each shorter length.
    {"U+007F in two bytes", Sentido::para16, "\xc1\xbf", L"\xfffd\xfffd",
     R"(\xc1)" + CORTE},
    {"U+07FF in three bytes", Sentido::para16, "\xe0\x9f\xbf",
     L"\xfffd\xfffd\xfffd", R"(\xe0)" + CORTE},
    {"U+FFFF in four bytes", Sentido::para16, "\xf0\x8f\xbf\xbf",
     L"\xfffd\xfffd\xfffd\xfffd", R"(\xf0)" + CORTE},
    {"U+D800 encoded", Sentido::para16, "\xed\xa0\x80", L"\xfffd\xfffd\xfffd",
     R"(\xed)" + CORTE},
    {"U+DFFF encoded", Sentido::para16, "\xed\xbf\xbf", L"\xfffd\xfffd\xfffd",
     R"(\xed)" + CORTE},
    {"past U+10FFFF", Sentido::para16, "\xf4\x90\x80\x80",
     L"\xfffd\xfffd\xfffd\xfffd", R"(\xf4)" + CORTE},
    // Surrogates without their other half, and the units beside them.
    {"U+D800 before no low", Sentido::para8, SUBSTITUTO + "x",
     L"\xd800"
     L"x",
     ""},
    {"U+DBFF before no low", Sentido::para8, SUBSTITUTO + "x",
     L"\xdbff"
     L"x",
     ""},
    {"U+D800 before U+DBFF", Sentido::para8, SUBSTITUTO + SUBSTITUTO + "x",
     L"\xd800\xdbff"
     L"x",
     ""},
    {"U+D800 before U+E000", Sentido::para8, SUBSTITUTO + "\xee\x80\x80",
     L"\xd800\xe000", ""},
    {"U+DC00 alone", Sentido::para8, SUBSTITUTO, L"\xdc00", ""},
    {"U+DFFF alone", Sentido::para8, SUBSTITUTO, L"\xdfff", ""},
    {"U+D7FF before U+DC00", Sentido::para8, "\xed\x9f\xbf" + SUBSTITUTO,
     L"\xd7ff\xdc00", ""},
};

std::wstring para_utf16(const std::string &bytes) {
  bolha::Meia8 resto{};
  std::vector<wchar_t> destino(bytes.size());
  const std::size_t n =
      bolha::para_utf16(bytes.data(), bytes.size(), resto, destino.data());
  EXPECT_EQ(resto.tamanho, 0U) << "bytes kept for the next write";
  return {destino.data(), std::min(n, destino.size())};
}

std::string para_utf8(const std::wstring &unidades) {
  wchar_t alto = 0;
  std::vector<unsigned char> destino(3 * unidades.size() + 3);
  const std::size_t n =
      bolha::para_utf8(unidades.data(), unidades.size(), alto, destino.data());
  EXPECT_EQ(alto, 0) << "a surrogate kept for the next read";
  return {reinterpret_cast<const char *>(destino.data()),
          std::min(n, destino.size())};
}

std::string citada(const std::string &bytes) {
  bolha::Trecho trecho{};
  const std::string palavra = std::string(28, 'y') + bytes;
  trecho.tamanho = palavra.size();
  std::memcpy(trecho.bytes, palavra.data(), palavra.size());
  return std::string(bolha::cita(trecho).vista());
}

TEST(Codificacao, EveryEdgeOfUtf8AndUtf16BothWays) {
  for (const Fronteira &f : fronteiras) {
    SCOPED_TRACE(f.nome);
    if (f.sentido != Sentido::para8) {
      EXPECT_EQ(para_utf16(f.utf8), f.utf16);
      EXPECT_EQ(citada(f.utf8), '"' + std::string(28, 'y') + f.citada);
    }
    if (f.sentido != Sentido::para16) {
      EXPECT_EQ(para_utf8(f.utf16), f.utf8);
    }
  }
}

} // namespace
