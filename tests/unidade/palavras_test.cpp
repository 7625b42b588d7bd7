// The word reader on its own, fed from memory in pieces of every size, so
// that words split across refills are read like any other.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/atalho.hpp"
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

// The one input of these tests: hands out its pieces in order, at most
// `pedaco` bytes a call, then says the input ended, or failed when
// `falha_no_fim`; and counts the calls.
struct Entrada {
  std::vector<std::string> pedacos;
  std::size_t pedaco = SIZE_MAX;
  bool falha_no_fim = false;
  std::size_t proximo = 0; // the piece being handed out
  std::size_t dado = 0;    // how much of it has been
  int chamadas = 0;
};

bolha::Leitura entrega(void *contexto, unsigned char *destino,
                       std::size_t cap) {
  auto &e = *static_cast<Entrada *>(contexto);
  ++e.chamadas;
  if (e.proximo == e.pedacos.size())
    return {0, e.falha_no_fim};
  const std::string &atual = e.pedacos[e.proximo];
  const std::size_t n = std::min({cap, e.pedaco, atual.size() - e.dado});
  std::copy_n(atual.data() + e.dado, n, destino);
  e.dado += n;
  if (e.dado == atual.size()) {
    ++e.proximo;
    e.dado = 0;
  }
  return {n, false};
}

// Leitor holds a large buffer; keep it off the stack.
std::unique_ptr<bolha::Leitor> leitor_de(Entrada &entrada) {
  return std::make_unique<bolha::Leitor>(bolha::Leitor{entrega, &entrada});
}

std::vector<Palavra> todas(const std::string &texto, std::size_t pedaco) {
  Entrada entrada{{texto}, pedaco};
  auto leitor = leitor_de(entrada);
  std::vector<Palavra> palavras;
  for (;;) {
    const Palavra p = bolha::le_palavra(*leitor);
    if (p.tipo == Tipo::acabou)
      return palavras;
    palavras.push_back(p);
  }
}

constexpr Palavra inteiro(std::int32_t v) { return {Tipo::inteiro, v}; }
constexpr Palavra NAO{Tipo::nao_inteiro, 0};
constexpr Palavra FORA{Tipo::fora_da_faixa, 0};

struct Regra {
  const char *palavra;
  Palavra esperada;
};

constexpr Regra REGRAS[] = {
    {"0", inteiro(0)},
    {"-0", inteiro(0)},
    {"+0", inteiro(0)},
    {"007", inteiro(7)},
    {"-12", inteiro(-12)},
    {"+34", inteiro(34)},
    {"2147483647", inteiro(2147483647)},
    {"-2147483648", inteiro(-2147483647 - 1)},
    {"0000000000002147483647", inteiro(2147483647)},
    {"2147483648", FORA},
    {"-2147483649", FORA},
    {"99999999999999999999", FORA},
    {"-21474836480", FORA},
    {"21474836470", FORA},
    {"-21474836479", FORA},
    {"abc", NAO},
    {"12abc", NAO},
    {"1.5", NAO},
    {"-", NAO},
    {"+", NAO},
    {"0x10", NAO},
    {"--1", NAO},
    {"+-1", NAO},
    {"1-", NAO},
    {"5", inteiro(5)},
};

TEST(Palavras, EveryRuleInPiecesOfEverySize) {
  // The words apart by every kind of whitespace, one or more of it.
  const char *const separadores[] = {" ", "\n", "\r\n", "\t", " \v\f "};
  std::string texto;
  std::vector<Palavra> esperadas;
  std::size_t i = 0;
  for (const Regra &regra : REGRAS) {
    texto += regra.palavra;
    texto += separadores[i++ % std::size(separadores)];
    esperadas.push_back(regra.esperada);
  }
  for (std::size_t pedaco : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                             std::size_t{7}, std::size_t{1} << 20}) {
    SCOPED_TRACE(pedaco);
    EXPECT_EQ(todas(texto, pedaco), esperadas);
  }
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
      Entrada entrada{{velho, "5 " + caso.palavra.substr(0, corte),
                       caso.palavra.substr(corte) + "\n"}};
      auto leitor = leitor_de(entrada);
      EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(9));
      EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(5));
      EXPECT_EQ(bolha::le_palavra(*leitor), caso.esperada);
      EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::acabou);
    }
  }
}

// Whole words with room after them, as most of a large input is read
// (after the first word: the first one of a read is taken the long way):
// every count of digits from 1 to 12, with and without a sign, ended by
// each whitespace byte or run into a byte just outside '0'..'9' ('/' and
// ':'), a byte whose +6 carries (0xFA, 0xFF) or a NUL.  Reading eight
// digits at a time must neither miss a digit count nor take a neighbour
// for a digit.
TEST(Palavras, EveryDigitCountAndNeighbourInOneRead) {
  const std::string cheios[] = {"1234567890123", "9999999999999",
                                "0000000000000", "2147483648000"};
  const std::string fins[] = {" ", "\t", "\n", "\r", "\v", "\f"};
  const std::string intrusos[] = {"/", ":", "\xFA", "\xFF",
                                  std::string(1, '\0')};
  const std::string resto(20, '7'); // plenty after the word
  for (const std::string &cheio : cheios) {
    for (std::size_t n = 1; n <= 12; ++n) {
      const std::string digitos = cheio.substr(0, n);
      for (const std::string sinal : {"", "+", "-"}) {
        const std::string palavra = sinal + digitos;
        // The rule, from the word: ten digits or fewer always fit in 64
        // bits; more go through the long path.
        Palavra inteira = FORA;
        const long long v = std::stoll(palavra);
        if (v >= INT32_MIN && v <= INT32_MAX)
          inteira = inteiro(static_cast<std::int32_t>(v));
        // "0 WORD" then what follows it, then a long word.
        const auto texto = [&](const std::string &depois) {
          std::string t = "0 ";
          t += palavra;
          t += depois;
          t += resto;
          t += ' ';
          return t;
        };
        for (const std::string &fim : fins) {
          SCOPED_TRACE(palavra + " then byte " + std::to_string(fim[0]));
          EXPECT_EQ(todas(texto(fim), SIZE_MAX),
                    (std::vector<Palavra>{inteiro(0), inteira, FORA}));
        }
        for (const std::string &intruso : intrusos) {
          SCOPED_TRACE(palavra + " then byte " +
                       std::to_string(static_cast<unsigned char>(intruso[0])));
          EXPECT_EQ(todas(texto(intruso + "1 "), SIZE_MAX),
                    (std::vector<Palavra>{inteiro(0), NAO, FORA}));
        }
      }
    }
  }
}

// The fast path alone, on a buffer filled by hand, every byte around the
// text a stale digit: it must take every common word, wherever it sits
// (at the buffer's very start too, where its loads reach before the
// word), and leave every other word after its leading whitespace.  A fast
// path that left them all would still read right, only slowly.
struct PeloAtalho {
  bool tomou;
  Palavra palavra;
  std::size_t depois; // bytes consumed
};

PeloAtalho pelo_atalho(const std::string &antes, const std::string &texto) {
  constexpr auto nunca = [](void *, unsigned char *,
                            std::size_t) -> bolha::Leitura {
    ADD_FAILURE() << "the fast path asked for more";
    return {0, false};
  };
  auto l = std::make_unique<bolha::Leitor>(bolha::Leitor{nunca, nullptr});
  std::memset(l->buffer, '9', sizeof l->buffer);
  const std::string dados = antes + texto;
  std::memcpy(l->buffer + bolha::Leitor::ANTES, dados.data(), dados.size());
  const std::size_t inicio = bolha::Leitor::ANTES + antes.size();
  l->inicio = inicio;
  l->fim = bolha::Leitor::ANTES + dados.size();
  Palavra p{Tipo::acabou, 0};
  const bool tomou = bolha::palavra_comum(*l, p);
  return {tomou, p, l->inicio - inicio};
}

TEST(Palavras, TheFastPathTakesEveryCommonWordAndOnlyThose) {
  const std::string cheios[] = {"1234567890123", "2147483648000",
                                "0000000000000", "9999999999999"};
  const std::string antes[] = {"", "-12345678901234 "};
  const std::string resto = " " + std::string(20, '7') + " ";
  for (const std::string &cheio : cheios) {
    for (std::size_t n = 1; n <= 12; ++n) {
      for (const std::string sinal : {"", "+", "-"}) {
        const std::string palavra = sinal + cheio.substr(0, n);
        const long long v = std::stoll(palavra);
        const bool comum = n <= 10 && v >= INT32_MIN && v <= INT32_MAX;
        for (const std::string &a : antes) {
          // Right at the read position, or after whitespace; ended by
          // whitespace, or run into a byte that is not.
          for (const std::string brancos : {"", " \t"}) {
            for (const char *fim : {" ", "\r", ":"}) {
              SCOPED_TRACE(testing::Message()
                           << palavra << " after \"" << a << brancos
                           << "\" then byte " << int{*fim});
              std::string texto = brancos;
              texto += palavra;
              texto += fim;
              texto += resto;
              const PeloAtalho r = pelo_atalho(a, texto);
              const bool toma = comum && *fim != ':';
              ASSERT_EQ(r.tomou, toma);
              if (toma) {
                EXPECT_EQ(r.palavra, inteiro(static_cast<std::int32_t>(v)));
                EXPECT_EQ(r.depois, brancos.size() + palavra.size() + 1);
              } else {
                EXPECT_EQ(r.depois, brancos.size());
              }
            }
          }
        }
      }
    }
  }
  for (const char *outra : {"12abc", "+-1", "-", "+", "1-", "a1", "\xB0"}) {
    SCOPED_TRACE(outra);
    std::string texto = " ";
    texto += outra;
    texto += resto;
    const PeloAtalho r = pelo_atalho("", texto);
    EXPECT_FALSE(r.tomou);
    EXPECT_EQ(r.depois, 1U);
  }
  // A common word with fewer than 17 bytes from it in the buffer: its end
  // might not have been read yet.
  EXPECT_TRUE(pelo_atalho("", "-123456789 123456").tomou);
  EXPECT_FALSE(pelo_atalho("", "-123456789 12345").tomou);
}

TEST(Palavras, HugeWordsAreJudgedWhole) {
  const std::string digitos(5'000'000, '7');
  const std::string letras(5'000'000, 'x');
  EXPECT_EQ(todas(digitos + " " + letras + " -" + digitos + "y 8", 4096),
            (std::vector<Palavra>{FORA, NAO, NAO, inteiro(8)}));
}

TEST(Palavras, AsksForMoreOnlyWhenNothingIsLeft) {
  Entrada entrada{{"5\n-7\n"}};
  auto leitor = leitor_de(entrada);
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(5));
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(-7));
  // Both answers came in one piece: the second needed no wait.
  EXPECT_EQ(entrada.chamadas, 1);
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::acabou);
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::acabou);
  // Once the source has said "no more", it is not asked again.
  EXPECT_EQ(entrada.chamadas, 2);
}

TEST(Palavras, AFailedReadIsToldApartFromTheEnd) {
  // Hands out its text, then fails instead of saying "no more".
  Entrada entrada{{"7 -8"}, SIZE_MAX, true};
  auto leitor = leitor_de(entrada);
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(7));
  // The word at hand when the read failed is whole, as at the end.
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(-8));
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::falha);
  EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::falha);
  EXPECT_EQ(entrada.chamadas, 2); // asked once after the text, not again
}

// A refused word's first bytes, as the reader kept them for its message:
// 128, all that its 32 characters shown can take, 4 bytes each at most.
constexpr std::size_t GUARDADOS = std::size_t{4} * 32;

std::string trecho(const bolha::Leitor &leitor) {
  return {reinterpret_cast<const char *>(leitor.trecho.bytes),
          leitor.trecho.tamanho};
}

TEST(Palavras, ARefusedWordKeepsItsFirstBytesWhereverItIsSplit) {
  const std::string velho = "9" + std::string(40, ' ');
  const std::string muitos_x(GUARDADOS + 8, 'x');
  // Cut anywhere, even inside a character.
  std::string acentos;
  for (std::size_t i = 0; i < GUARDADOS / 2; ++i)
    acentos += "\xc3\xa9";
  const struct {
    std::string palavra;
    Palavra esperada;
    std::string inicio; // the bytes kept
    bool cortado;
  } casos[] = {
      {"12abc", NAO, "12abc", false},
      {"-" + std::string(31, '9'), FORA, "-" + std::string(31, '9'), false},
      {std::string(GUARDADOS, 'x'), NAO, std::string(GUARDADOS, 'x'), false},
      {muitos_x, NAO, muitos_x.substr(0, GUARDADOS), true},
      {"+" + std::string(GUARDADOS + 8, '8'), FORA,
       "+" + std::string(GUARDADOS - 1, '8'), true},
      {acentos, NAO, acentos, false},
      {acentos + "\xc3\xa9", NAO, acentos, true},
  };
  for (const auto &caso : casos) {
    for (std::size_t corte = 0; corte <= caso.palavra.size(); ++corte) {
      SCOPED_TRACE(caso.palavra + " cut at " + std::to_string(corte));
      // A refused word before it, longer, so that what it left behind
      // would show if the trecho were not started afresh.
      Entrada entrada{{velho, muitos_x + "y " + caso.palavra.substr(0, corte),
                       caso.palavra.substr(corte) + "\n"}};
      auto leitor = leitor_de(entrada);
      EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(9));
      EXPECT_EQ(bolha::le_palavra(*leitor), NAO);
      EXPECT_EQ(bolha::le_palavra(*leitor), caso.esperada);
      EXPECT_EQ(trecho(*leitor), caso.inicio);
      EXPECT_EQ(leitor->trecho.cortado, caso.cortado);
    }
  }
}

TEST(Palavras, AWordLongerThanTheBufferKeepsItsFirstBytes) {
  Entrada entrada{{"5 ", "ab" + std::string(200000, 'c') + " 6"}, 4096};
  auto leitor = leitor_de(entrada);
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(5));
  EXPECT_EQ(bolha::le_palavra(*leitor), NAO);
  EXPECT_EQ(trecho(*leitor), "ab" + std::string(GUARDADOS - 2, 'c'));
  EXPECT_TRUE(leitor->trecho.cortado);
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(6));
}

// UTF-8's byte order mark, as editors on Windows save it, is skipped at
// the very start of the input, and only there.
TEST(Palavras, AByteOrderMarkAtTheStartOnlyInPiecesOfEverySize) {
  const std::string MARCA = "\xef\xbb\xbf";
  const struct {
    std::string texto;
    std::vector<Palavra> esperadas;
    std::string ultimo_trecho; // of the last word refused
  } casos[] = {
      {MARCA + "5 6", {inteiro(5), inteiro(6)}, ""},
      {MARCA + "-2147483648\n", {inteiro(-2147483647 - 1)}, ""},
      {MARCA, {}, ""},
      {MARCA + " \r\n7", {inteiro(7)}, ""},
      {MARCA + "x", {NAO}, "x"},
      {MARCA + MARCA + "5", {NAO}, MARCA + "5"},
      {"\xef\xbb"
       "5",
       {NAO},
       "\xef\xbb"
       "5"},
      {"\xef", {NAO}, "\xef"},
      {"\xef\xbb", {NAO}, "\xef\xbb"},
      {"5 " + MARCA + "6", {inteiro(5), NAO}, MARCA + "6"},
      {" " + MARCA + "6", {NAO}, MARCA + "6"},
  };
  for (const auto &caso : casos) {
    for (std::size_t pedaco : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                               std::size_t{4}, std::size_t{1} << 20}) {
      SCOPED_TRACE(caso.texto + " in pieces of " + std::to_string(pedaco));
      Entrada entrada{{caso.texto}, pedaco};
      auto leitor = leitor_de(entrada);
      std::vector<Palavra> palavras;
      for (Palavra p = bolha::le_palavra(*leitor); p.tipo != Tipo::acabou;
           p = bolha::le_palavra(*leitor))
        palavras.push_back(p);
      EXPECT_EQ(palavras, caso.esperadas);
      if (!caso.ultimo_trecho.empty()) {
        EXPECT_EQ(trecho(*leitor), caso.ultimo_trecho);
      }
    }
  }
}

// Looking for the mark must not make a person's answer wait for the next
// line: the source is asked again only while the bytes could still be it.
TEST(Palavras, LookingForTheMarkWaitsForNoAnswer) {
  Entrada resposta{{"5\n", "7\n"}};
  auto leitor = leitor_de(resposta);
  EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(5));
  EXPECT_EQ(resposta.chamadas, 1);

  Entrada aos_poucos{{"\xef", "\xbb",
                      "\xbf"
                      "5\n",
                      "7\n"}};
  auto outro = leitor_de(aos_poucos);
  EXPECT_EQ(bolha::le_palavra(*outro), inteiro(5));
  EXPECT_EQ(aos_poucos.chamadas, 3);
}

// A source that says the input ends after the bytes it brings, with more
// taken from the file past that end (a text stream's Ctrl-Z): the words
// before the end are read, the source is not asked again, and the bytes
// past the end count as taken and not used.  Whitespace before the end
// is not given back once a read has found the end.
TEST(Palavras, AnEndTheSourceAnnouncesIsFinal) {
  struct Fonte {
    std::string texto;
    int chamadas = 0;
    static bolha::Leitura le(void *contexto, unsigned char *destino,
                             std::size_t capacidade) {
      auto &f = *static_cast<Fonte *>(contexto);
      ++f.chamadas;
      const std::size_t n = std::min(capacidade, f.texto.size());
      std::copy_n(f.texto.data(), n, destino);
      return {n, false, true, 9}; // "\x1a" and 8 more bytes after it
    }
  };
  for (const std::string texto : {"5 -7", "5 -7 \r\n"}) {
    SCOPED_TRACE(texto);
    Fonte fonte{texto};
    auto leitor =
        std::make_unique<bolha::Leitor>(bolha::Leitor{Fonte::le, &fonte});
    EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(5));
    // From right after "5": " -7" and what follows, and the rest.
    EXPECT_EQ(bolha::nao_usados(*leitor), texto.size() - 1 + 9U);
    EXPECT_EQ(bolha::le_palavra(*leitor), inteiro(-7));
    EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::acabou);
    EXPECT_EQ(bolha::le_palavra(*leitor).tipo, Tipo::acabou);
    EXPECT_EQ(fonte.chamadas, 1);
    EXPECT_EQ(bolha::nao_usados(*leitor), 9U);
  }
}

// How many bytes the source has handed out.
std::size_t entregues(const Entrada &e) {
  std::size_t n = e.dado;
  for (std::size_t i = 0; i < e.proximo; ++i)
    n += e.pedacos[i].size();
  return n;
}

// What the reader leaves to the next one after `palavras` words: the
// text from right after the last of them, whichever byte ended it and
// wherever the reads were cut; nothing once it has read to the end.
TEST(Palavras, WhatIsLeftStartsRightAfterTheLastWord) {
  // The buffer's size, as a file fills it in one read.
  constexpr std::size_t CHEIO =
      sizeof bolha::Leitor::buffer - bolha::Leitor::ANTES;
  const std::string brancos(CHEIO, ' ');
  std::string comuns;
  for (int i = 0; i < 20; ++i)
    comuns += "-123456789 ";
  const struct {
    std::string texto;
    int palavras;
    std::string resto;
  } casos[] = {
      {"5 X", 1, " X"},
      {"5\tX", 1, "\tX"},
      {"5\r\nX", 1, "\r\nX"},
      {"5\nX", 1, "\nX"},
      {"5", 1, ""},
      {"3\n-12 abc 7\n\nX", 4, "\n\nX"},
      {"abc 99999999999\tX", 2, "\tX"},
      {"5 \n", 2, ""},
      // The word's last byte is the buffer's last, its end the next
      // read's first.
      {brancos.substr(1) + "5 RESTO", 1, " RESTO"},
      // The ending byte is the buffer's last.
      {brancos.substr(2) + "5\nRESTO", 1, "\nRESTO"},
      // The word is split between two reads.
      {brancos.substr(2) + "12345\tRESTO", 1, "\tRESTO"},
      // Twenty common words, one read: the fast path's ends.
      {comuns + "X", 20, " X"},
  };
  for (const auto &caso : casos) {
    for (std::size_t pedaco : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                               std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(caso.texto.substr(caso.texto.find_first_not_of(' ')) +
                   " in pieces of " + std::to_string(pedaco));
      Entrada entrada{{caso.texto}, pedaco};
      auto leitor = leitor_de(entrada);
      for (int i = 0; i < caso.palavras; ++i)
        (void)bolha::le_palavra(*leitor);
      const std::size_t usados =
          entregues(entrada) - bolha::nao_usados(*leitor);
      ASSERT_LE(usados, caso.texto.size());
      EXPECT_EQ(caso.texto.substr(usados), caso.resto);
    }
  }
}

TEST(Palavras, EmptyOrBlankInputHasNoWords) {
  EXPECT_TRUE(todas("", 1).empty());
  EXPECT_TRUE(todas(" \t\n\r\v\f ", 1).empty());
}

} // namespace
