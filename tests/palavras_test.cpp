// The word reader on its own, fed from memory in pieces of every size, so
// that words split across refills are read like any other.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/palavras.hpp"

namespace bolha {
// Found by argument-dependent lookup, so they live beside the type.
bool operator==(const Palavra &a, const Palavra &b) {
  return a.tipo == b.tipo && (a.tipo != Tipo::inteiro || a.valor == b.valor);
}

void PrintTo(const Palavra &p, std::ostream *os) {
  *os << "{" << static_cast<int>(p.tipo) << ", " << p.valor << "}";
}
} // namespace bolha

namespace {

using bolha::Palavra;
using bolha::Tipo;

// Hands out `texto` at most `pedaco` bytes per call and counts the calls.
struct Fonte {
  std::string texto;
  std::size_t pedaco;
  std::size_t lido = 0;
  int chamadas = 0;
};

std::size_t enche(void *contexto, unsigned char *destino, std::size_t cap) {
  auto &f = *static_cast<Fonte *>(contexto);
  ++f.chamadas;
  const std::size_t n = std::min({cap, f.pedaco, f.texto.size() - f.lido});
  std::memcpy(destino, f.texto.data() + f.lido, n);
  f.lido += n;
  return n;
}

// Leitor holds a large buffer; keep it off the stack.
std::unique_ptr<bolha::Leitor> leitor_de(Fonte &fonte) {
  return std::make_unique<bolha::Leitor>(bolha::Leitor{enche, &fonte});
}

std::vector<Palavra> todas(const std::string &texto, std::size_t pedaco) {
  Fonte fonte{texto, pedaco};
  auto leitor = leitor_de(fonte);
  std::vector<Palavra> palavras;
  for (;;) {
    const Palavra p = bolha::le_palavra(*leitor);
    if (p.tipo == Tipo::fim)
      return palavras;
    palavras.push_back(p);
  }
}

constexpr Palavra inteiro(std::int32_t v) { return {Tipo::inteiro, v}; }
constexpr Palavra NAO{Tipo::nao_inteiro, 0};
constexpr Palavra FORA{Tipo::fora_da_faixa, 0};

TEST(Palavras, EveryRuleInPiecesOfEverySize) {
  const std::string texto =
      "0 -0 +0 007 -12 +34 2147483647 -2147483648 \r\n"
      "2147483648 -2147483649 0000000000002147483647 99999999999999999999 "
      "-21474836480 21474836470 -21474836479 "
      "abc 12abc 1.5 - + 0x10 --1 +-1 1- \t\v\f 5\n";
  const std::vector<Palavra> esperadas = {inteiro(0),
                                          inteiro(0),
                                          inteiro(0),
                                          inteiro(7),
                                          inteiro(-12),
                                          inteiro(34),
                                          inteiro(2147483647),
                                          inteiro(-2147483647 - 1),
                                          FORA,
                                          FORA,
                                          inteiro(2147483647),
                                          FORA,
                                          FORA,
                                          FORA,
                                          FORA,
                                          NAO,
                                          NAO,
                                          NAO,
                                          NAO,
                                          NAO,
                                          NAO,
                                          NAO,
                                          NAO,
                                          NAO,
                                          inteiro(5)};
  for (std::size_t pedaco : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                             std::size_t{7}, std::size_t{1} << 20}) {
    SCOPED_TRACE(pedaco);
    EXPECT_EQ(todas(texto, pedaco), esperadas);
  }
}

// Hands out the given pieces, one per call.
struct Pedacos {
  std::vector<std::string> pedacos;
  std::size_t proximo = 0;
};

std::size_t enche_com_pedacos(void *contexto, unsigned char *destino,
                              std::size_t cap) {
  auto &f = *static_cast<Pedacos *>(contexto);
  if (f.proximo == f.pedacos.size())
    return 0;
  const std::string &pedaco = f.pedacos[f.proximo++];
  const std::size_t n = std::min(cap, pedaco.size());
  std::memcpy(destino, pedaco.data(), n);
  return n;
}

TEST(Palavras, WordsSplitAtEveryOffsetOverStaleBytes) {
  // The first piece is long and ends in blanks, so that the buffer holds
  // stale whitespace past the end of every later, shorter piece: a reader
  // that looks one byte past what it was given would take it for the end
  // of the word.
  const std::string velho = "9" + std::string(40, ' ');
  const struct {
    std::string palavra;
    Palavra esperada;
  } casos[] = {
      {"-1234567890", inteiro(-1234567890)},
      {"1234567890", inteiro(1234567890)},
      {"-2147483648", inteiro(-2147483647 - 1)},
      {"2147483647", inteiro(2147483647)},
      {"+000000000012", inteiro(12)},
      {"-123456789", inteiro(-123456789)},
      {"2147483648", FORA},
      {"-21474836480", FORA},
      {"12345678x", NAO},
  };
  for (const auto &caso : casos) {
    for (std::size_t corte = 0; corte <= caso.palavra.size(); ++corte) {
      SCOPED_TRACE(caso.palavra + " cut at " + std::to_string(corte));
      Pedacos fonte{{velho, "5 " + caso.palavra.substr(0, corte),
                     caso.palavra.substr(corte) + "\n"}};
      auto leitor = std::make_unique<bolha::Leitor>(
          bolha::Leitor{enche_com_pedacos, &fonte});
      EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(9));
      EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(5));
      EXPECT_EQ(bolha::le_palavra(*leitor), caso.esperada);
      EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::fim);
    }
  }
}

TEST(Palavras, HugeWordsAreJudgedWhole) {
  const std::string digitos(5'000'000, '7');
  const std::string letras(5'000'000, 'x');
  EXPECT_EQ(todas(digitos + " " + letras + " -" + digitos + "y 8", 4096),
            (std::vector<Palavra>{FORA, NAO, NAO, inteiro(8)}));
}

TEST(Palavras, AsksForMoreOnlyWhenNothingIsLeft) {
  Fonte fonte{"5\n-7\n", 4096};
  auto leitor = leitor_de(fonte);
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(5));
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(-7));
  // Both answers came in one piece: the second needed no wait.
  EXPECT_EQ(fonte.chamadas, 1);
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::fim);
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::fim);
  // Once the source has said "no more", it is not asked again.
  EXPECT_EQ(fonte.chamadas, 2);
}

TEST(Palavras, AFailedReadIsToldApartFromTheEnd) {
  // Hands out its text, then fails instead of saying "no more".
  struct Falha {
    std::string texto;
    bool deu = false;
    int pedidos_depois = 0;
  } fonte{"7 -8"};
  const bolha::Enche enche_e_falha = [](void *contexto, unsigned char *destino,
                                        std::size_t cap) {
    auto &f = *static_cast<Falha *>(contexto);
    if (f.deu) {
      ++f.pedidos_depois;
      return bolha::FALHA_NA_LEITURA;
    }
    f.deu = true;
    const std::size_t n = std::min(cap, f.texto.size());
    std::memcpy(destino, f.texto.data(), n);
    return n;
  };
  auto leitor =
      std::make_unique<bolha::Leitor>(bolha::Leitor{enche_e_falha, &fonte});
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(7));
  // The word at hand when the read failed is whole, as at the end.
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(-8));
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::falha);
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::falha);
  EXPECT_EQ(fonte.pedidos_depois, 1);
}

TEST(Palavras, EmptyOrBlankInputHasNoWords) {
  EXPECT_TRUE(todas("", 1).empty());
  EXPECT_TRUE(todas(" \t\n\r\v\f ", 1).empty());
}

} // namespace
