// The output buffer at its edge: texts and numbers that end one byte
// short of its last byte, on it, and one past it.  Whatever the split,
// what comes out must be exactly what went in.
#include <cstddef>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "processo.hpp"

namespace {

constexpr std::size_t CAPACIDADE = bolha::detalhe::CAPACIDADE_SAIDA;

TEST(Console, TextsEndingAroundTheEndOfTheBuffer) {
  // `antes` bytes leave CAPACIDADE - antes free; the next text is one to
  // three bytes shorter or longer than that.
  for (std::size_t livres : {1U, 2U, 3U, 11U, 12U}) {
    for (std::size_t tamanho = livres > 3 ? livres - 3 : 1;
         tamanho <= livres + 3; ++tamanho) {
      SCOPED_TRACE("free " + std::to_string(livres) + ", text " +
                   std::to_string(tamanho));
      const std::string antes(CAPACIDADE - livres, 'a');
      const std::string texto(tamanho, 'b');
      const std::string depois = "c";
      const std::string saida = teste::captura_a_saida([&] {
        bolha::escreve(antes);
        bolha::escreve(texto);
        bolha::escreve(depois);
        bolha::descarrega();
      });
      ASSERT_EQ(saida.size(), antes.size() + texto.size() + depois.size());
      EXPECT_EQ(saida, antes + texto + depois);
    }
  }
}

TEST(Console, NumbersEndingAroundTheEndOfTheBuffer) {
  for (std::int32_t numero : {-2147483647 - 1, 2147483647, -7, 0}) {
    const std::string escrito = std::to_string(numero);
    for (std::size_t livres = 1; livres <= 13; ++livres) {
      SCOPED_TRACE(escrito + " with " + std::to_string(livres) + " free");
      const std::string antes(CAPACIDADE - livres, 'a');
      const std::string saida = teste::captura_a_saida([&] {
        bolha::escreve(antes);
        bolha::escreve_inteiro(numero);
        bolha::escreve(" ");
        bolha::descarrega();
      });
      ASSERT_EQ(saida.size(), antes.size() + escrito.size() + 1);
      EXPECT_EQ(saida, antes + escrito + " ");
    }
  }
}

} // namespace
