// The CR LF conversion of Windows text streams, block by block: every
// split of the text over blocks of every small size gives the whole text
// converted, and no block is written one byte past its end.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/crlf.hpp"
#include "textos.hpp"

namespace {

using teste::textos::com_crlf;

constexpr char MARCA = '\x55';
constexpr std::size_t ZONA = 16;

TEST(Crlf, EveryBlockSizeGivesTheWholeTextAndStaysInItsBlock) {
  const std::vector<std::string> textos = {"",
                                           "\n",
                                           "\n\n\n\n\n",
                                           "abc",
                                           "abcdefg\n",
                                           "abcdef\n",
                                           "a\nb\nc\n",
                                           "\nx",
                                           "linha\r\nja\n",
                                           "12\n\n34\n\n\n5"};
  for (const std::string &texto : textos) {
    for (std::size_t capacidade = 2; capacidade <= 12; ++capacidade) {
      SCOPED_TRACE(testing::Message()
                   << '"' << texto << "\" in blocks of " << capacidade);
      std::vector<char> bloco(capacidade + ZONA, MARCA);
      std::string saida;
      std::size_t feito = 0;
      do {
        std::size_t postos = 0;
        const std::size_t tomados =
            bolha::para_crlf(texto.data() + feito, texto.size() - feito,
                             bloco.data(), capacidade, postos);
        ASSERT_LE(postos, capacidade);
        ASSERT_EQ(std::string(bloco.begin() + static_cast<long>(capacidade),
                              bloco.end()),
                  std::string(ZONA, MARCA))
            << "written past the block";
        ASSERT_TRUE(tomados > 0 || feito == texto.size()) << "no progress";
        EXPECT_EQ(std::string(bloco.data(), postos),
                  com_crlf(texto.substr(feito, tomados)));
        saida.append(bloco.data(), postos);
        feito += tomados;
      } while (feito < texto.size());
      EXPECT_EQ(saida, com_crlf(texto));
    }
  }
}

// A newline that would end exactly one byte past the block waits for the
// next one; a block that fills exactly is filled.
TEST(Crlf, APairIsNeverSplitAndAFullBlockIsUsed) {
  char bloco[8 + ZONA];
  std::string(sizeof bloco, MARCA).copy(bloco, sizeof bloco);
  std::size_t postos = 0;
  EXPECT_EQ(bolha::para_crlf("abcdefg\n", 8, bloco, 8, postos), 7U);
  EXPECT_EQ(postos, 7U);
  EXPECT_EQ(bolha::para_crlf("abcdef\nz", 8, bloco, 8, postos), 7U);
  EXPECT_EQ(postos, 8U);
  EXPECT_EQ(std::string(bloco, 8), "abcdef\r\n");
  EXPECT_EQ(std::string(bloco + 8, ZONA), std::string(ZONA, MARCA));
}

} // namespace
