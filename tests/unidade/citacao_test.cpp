// How a refused word appears in its message: quoted, escaped where it is
// not printable ASCII, and cut once it would pass 32 shown characters.
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "console/citacao.hpp"

namespace {

bolha::Trecho trecho(const std::string &bytes, bool cortado = false) {
  bolha::Trecho t{};
  t.tamanho = std::min(bytes.size(), bolha::Trecho::CAPACIDADE);
  std::memcpy(t.bytes, bytes.data(), t.tamanho);
  t.cortado = cortado || bytes.size() > bolha::Trecho::CAPACIDADE;
  return t;
}

TEST(Citacao, ShowsTheWordSafelyAndCutsItWhole) {
  const std::string z32(32, 'z');
  const struct {
    const char *nome;
    bolha::Trecho trecho;
    std::string vista;
  } casos[] = {
      {"plain", trecho("9,"), R"("9,")"},
      {"every printable byte", trecho(" !#~"), R"(" !#~")"},
      {"quote and backslash", trecho(R"(a"b\c)"), R"("a\"b\\c")"},
      {"escape sequence", trecho("\x1b[2J"), R"("\x1b[2J")"},
      {"control and delete", trecho(std::string("\0\x01\x7f", 3)),
       R"("\x00\x01\x7f")"},
      {"UTF-8", trecho("tr\xc3\xaas"), R"("tr\xc3\xaas")"},
      {"exactly 32", trecho(z32), '"' + z32 + '"'},
      {"cut by the reader", trecho(z32 + "z"), '"' + z32 + "\"..."},
      {"cut by the reader, one kept", trecho("z", true), "\"z\"..."},
      // 31 shown, and the escape needs 4 more: the cut comes before it.
      {"escape at the cut", trecho(std::string(31, 'y') + "\xff"),
       '"' + std::string(31, 'y') + "\"..."},
      {"escape ending at 32", trecho(std::string(28, 'y') + "\xff"),
       '"' + std::string(28, 'y') + R"(\xff")"},
      {"two-character escape at the cut", trecho(std::string(31, 'y') + "\""),
       '"' + std::string(31, 'y') + "\"..."},
      {"all escapes", trecho(std::string(32, '\x80')),
       R"("\x80\x80\x80\x80\x80\x80\x80\x80")"
       "..."},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(std::string(bolha::cita(caso.trecho).vista()), caso.vista);
  }
}

} // namespace
