// The writer at its buffer's edge: texts and numbers that end one byte
// short of its last byte, on it, and one past it.  Whatever the split,
// what comes out must be exactly what went in; and a sink that refuses is
// reported.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/escritor.hpp"

namespace {

constexpr std::size_t CAPACIDADE = bolha::Escritor::CAPACIDADE;

// A writer whose sink keeps everything it is given, and counts the calls;
// the bytes just past its buffer are a guard zone, which no write may
// touch (the writer stores whole words, some past a number's end).
struct Captura {
  struct ComZona {
    bolha::Escritor escritor;
    std::array<unsigned char, 16> zona;
  };
  static constexpr unsigned char MARCA = 0xA5;

  std::string tudo;
  int chamadas = 0;
  bool falha = false;
  // The writer holds a large buffer; keep it off the stack.
  std::unique_ptr<ComZona> memoria{new ComZona{{guarda, this}, {}}};
  bolha::Escritor *escritor = &memoria->escritor;

  Captura() { memoria->zona.fill(MARCA); }
  Captura(const Captura &) = delete;
  Captura &operator=(const Captura &) = delete;
  ~Captura() {
    static_assert(offsetof(ComZona, zona) ==
                  offsetof(bolha::Escritor, buffer) + CAPACIDADE);
    for (const unsigned char b : memoria->zona)
      EXPECT_EQ(b, MARCA) << "a write past the buffer's end";
  }

  static bool guarda(void *contexto, const char *dados, std::size_t n) {
    auto &c = *static_cast<Captura *>(contexto);
    ++c.chamadas;
    if (c.falha)
      return false;
    c.tudo.append(dados, n);
    return true;
  }
};

TEST(Escritor, TextsEndingAroundTheEndOfTheBuffer) {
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
      Captura c;
      ASSERT_TRUE(bolha::acrescenta(*c.escritor, antes));
      ASSERT_TRUE(bolha::acrescenta(*c.escritor, texto));
      ASSERT_TRUE(bolha::acrescenta(*c.escritor, depois));
      ASSERT_TRUE(bolha::esvazia(*c.escritor));
      ASSERT_EQ(c.tudo.size(), antes.size() + texto.size() + depois.size());
      std::string esperado = antes;
      esperado += texto;
      esperado += depois;
      EXPECT_EQ(c.tudo, esperado);
      // One write per full buffer, and the rest at the end.
      EXPECT_EQ(c.chamadas, tamanho >= livres ? 2 : 1);
    }
  }
}

TEST(Escritor, NumbersEndingAroundTheEndOfTheBuffer) {
  for (std::int32_t numero : {-2147483647 - 1, 2147483647, -7, 0}) {
    const std::string escrito = std::to_string(numero);
    for (std::size_t livres = 1; livres <= 13; ++livres) {
      SCOPED_TRACE(escrito + " with " + std::to_string(livres) + " free");
      const std::string antes(CAPACIDADE - livres, 'a');
      Captura c;
      ASSERT_TRUE(bolha::acrescenta(*c.escritor, antes));
      ASSERT_TRUE(bolha::acrescenta_inteiro(*c.escritor, numero));
      ASSERT_TRUE(bolha::acrescenta(*c.escritor, " "));
      ASSERT_TRUE(bolha::esvazia(*c.escritor));
      ASSERT_EQ(c.tudo.size(), antes.size() + escrito.size() + 1);
      EXPECT_EQ(c.tudo, antes + escrito + " ");
    }
  }
}

// A list's numbers with the buffer's end at every place of the first two
// (and its separator), so that the room check of each meets the edge.
TEST(Escritor, ListsCrossingTheEndOfTheBuffer) {
  for (std::int32_t numero : {-2147483647 - 1, 2147483647, -7, 0}) {
    const std::vector<std::int32_t> lista(3, numero);
    const std::string escrito = std::to_string(numero) + ",";
    for (std::size_t livres = 1; livres <= 2 * escrito.size() + 1; ++livres) {
      SCOPED_TRACE(escrito + " with " + std::to_string(livres) + " free");
      const std::string antes(CAPACIDADE - livres, 'a');
      Captura c;
      ASSERT_TRUE(bolha::acrescenta(*c.escritor, antes));
      ASSERT_TRUE(bolha::acrescenta_inteiros(*c.escritor, lista, ','));
      ASSERT_TRUE(bolha::acrescenta(*c.escritor, "."));
      ASSERT_TRUE(bolha::esvazia(*c.escritor));
      std::string esperado = antes;
      for (int i = 0; i < 3; ++i)
        esperado += escrito;
      esperado += '.';
      EXPECT_EQ(c.tudo, esperado);
      EXPECT_EQ(c.chamadas, 2);
    }
  }
}

// The numbers written one after another, each followed by a space, one
// call at a time and as a list, must be what printf writes; where they
// part, the bytes around the place are shown (the texts may be megabytes).
void escreve_como_printf(const std::vector<std::int32_t> &numeros) {
  std::string esperado;
  for (const std::int32_t n : numeros)
    esperado += std::to_string(n) + " ";
  for (const bool lista : {false, true}) {
    SCOPED_TRACE(lista ? "as a list" : "one at a time");
    Captura c;
    if (lista) {
      ASSERT_TRUE(bolha::acrescenta_inteiros(*c.escritor, numeros, ' '));
    } else {
      for (const std::int32_t n : numeros) {
        ASSERT_TRUE(bolha::acrescenta_inteiro(*c.escritor, n));
        ASSERT_TRUE(bolha::acrescenta(*c.escritor, " "));
      }
    }
    ASSERT_TRUE(bolha::esvazia(*c.escritor));
    const auto [escrito, previsto] = std::mismatch(
        c.tudo.begin(), c.tudo.end(), esperado.begin(), esperado.end());
    const auto onde = static_cast<std::size_t>(previsto - esperado.begin());
    const std::size_t antes = onde < 24 ? onde : 24;
    EXPECT_TRUE(escrito == c.tudo.end() && previsto == esperado.end())
        << "written: " << c.tudo.substr(onde - antes, 48)
        << "\nexpected: " << esperado.substr(onde - antes, 48);
  }
}

// Every number of digits, each at both ends (1, 9, 10, 99, 100, ...),
// with both signs, and the extremes: the digits are made two at a time,
// all ten, and the leading zeros dropped by the length counted, so a wrong
// count or a pair off by one shows at one of these.
TEST(Escritor, NumbersAtEveryDigitCountAsPrintfWritesThem) {
  std::vector<std::int32_t> numeros = {0, -2147483647 - 1, 2147483647,
                                       -2147483647};
  for (std::int64_t potencia = 1; potencia <= 1000000000; potencia *= 10)
    for (const std::int64_t n :
         {potencia, potencia - 1, potencia + 1, 10 * potencia - 1})
      if (n <= 2147483647) {
        numeros.push_back(static_cast<std::int32_t>(n));
        numeros.push_back(static_cast<std::int32_t>(-n));
      }
  escreve_como_printf(numeros);
}

// Every digit in every place: the digits come from products with rounded
// reciprocals, and a constant a little off is wrong only for some
// numbers, so every number of up to five digits is written; every group
// of four digits in both of the low eight's halves, beside the two top
// digits, both 0 and 20 (k * 10001, 2000000000 + k * 10001); and random
// ones of every length past that (random bits below a random bit length)
// and over the whole range, each with both signs.
TEST(Escritor, EveryDigitInEveryPlaceAsPrintfWritesIt) {
  std::vector<std::int32_t> numeros;
  for (std::int32_t n = -99999; n <= 99999; ++n)
    numeros.push_back(n);
  for (std::int32_t k = 0; k <= 9999; ++k) {
    numeros.push_back(k * 10001);
    numeros.push_back(-(2000000000 + k * 10001));
  }
  std::mt19937 g(2026);
  for (int i = 0; i < 100000; ++i) {
    const auto pequeno = static_cast<std::int32_t>(g() >> (1 + g() % 31));
    numeros.push_back(pequeno);
    numeros.push_back(-pequeno);
    numeros.push_back(static_cast<std::int32_t>(g()));
  }
  escreve_como_printf(numeros);
}

TEST(Escritor, ARefusingSinkIsReportedOnEveryPath) {
  Captura c;
  // Read by the sink, through the writer's context pointer.
  // cppcheck-suppress unreadVariable
  c.falha = true;
  const std::string cheio(CAPACIDADE, 'a');
  EXPECT_TRUE(bolha::acrescenta(*c.escritor, "x")); // held, not yet written
  EXPECT_FALSE(bolha::esvazia(*c.escritor));
  EXPECT_TRUE(bolha::acrescenta(*c.escritor, cheio));
  EXPECT_FALSE(bolha::acrescenta(*c.escritor, "y")); // needs room: a write
  EXPECT_TRUE(bolha::acrescenta(*c.escritor, cheio));
  EXPECT_FALSE(bolha::acrescenta_inteiro(*c.escritor, 12));
  EXPECT_TRUE(bolha::acrescenta(*c.escritor, cheio));
  const std::vector<std::int32_t> lista = {1, 2};
  EXPECT_FALSE(bolha::acrescenta_inteiros(*c.escritor, lista, ' '));
  EXPECT_EQ(c.tudo, "");
  // Nothing was given to the sink for an empty buffer.
  Captura vazio;
  EXPECT_TRUE(bolha::esvazia(*vazio.escritor));
  EXPECT_EQ(vazio.chamadas, 0);
}

} // namespace
