// The whole program, run as a user runs it: what goes in on standard
// input, what must come out on standard output and standard error, and
// the exit status.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "processo.hpp"
#include "textos.hpp"

namespace {

using namespace teste::textos;

// Expected texts are written with "\n"; como_texto makes them what the
// program puts out on this system.
using teste::como_texto;

TEST(Dialogo, TypicalRunIsByteExact) {
  const auto e = teste::executa("3\n3 1 2\n");
  EXPECT_EQ(
      e.saida,
      como_texto("Este programa le um array e ordena seus elementos na ordem "
                 "crescente, aplicando o metodo Bubble Sort (ordenacao de "
                 "bolhas)\n\n"
                 "\nDigite o tamanho do array a ser lido (maximo 10000): "
                 "\nElemento 0: \nElemento 1: \nElemento 2: "
                 "\n\nElementos do array: 3 1 2 "
                 "\n\nElementos do array: 1 2 3 "
                 "\n\n"));
  EXPECT_EQ(e.erros, "");
  EXPECT_EQ(e.status, 0);
}

struct Caso {
  const char *nome;
  std::string entrada;
  std::string saida;
  std::string erros;
  int status;
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

class Dialogo : public testing::TestWithParam<Caso> {};

TEST_P(Dialogo, Transcript) {
  const Caso &c = GetParam();
  const auto e = teste::executa(c.entrada);
  EXPECT_EQ(e.saida, como_texto(c.saida));
  EXPECT_EQ(e.erros, como_texto(c.erros));
  EXPECT_EQ(e.status, c.status);
}

std::vector<Caso> casos() {
  const std::string inicio = ABERTURA + PERGUNTA_TAMANHO;
  const std::string vazio = inicio + listagem({}) + listagem({}) + FECHO;
  const std::string palavra_longa(1 << 20, 'a');
  const auto cifras = [] {
    // 10^k - 1 and 10^k for every k, both signs: each length of number.
    std::vector<std::int64_t> v;
    for (std::int64_t p = 10; p <= 1000000000; p *= 10)
      for (std::int64_t x : {p - 1, p, 1 - p, -p})
        v.push_back(x);
    std::string entrada = std::to_string(v.size());
    for (auto x : v) {
      // Appended in two steps: GCC 12 warns wrongly (-Wrestrict) on
      // " " + std::to_string(x) once inlined.
      entrada += ' ';
      entrada += std::to_string(x);
    }
    auto ordenados = v;
    std::sort(ordenados.begin(), ordenados.end());
    return std::make_pair(
        entrada,
        completa(PERGUNTA_TAMANHO + perguntas(static_cast<int>(v.size())), v,
                 ordenados));
  }();
  const std::string digitos_demais(200000, '9');
  const std::string vinte_e_tres(23, '9');
  return {
      {"CountZero", "0\n", vazio, "", 0},
      {"CountNegativeReadsNothingMore", "-4\n5 6\n", vazio, "", 0},
      // The one count whose "minus one" does not fit in 32 bits.
      {"CountMostNegative", "-2147483648\n", vazio, "", 0},
      {"CountOne", "1\n-7\n",
       completa(PERGUNTA_TAMANHO + perguntas(1), {-7}, {-7}), "", 0},
      {"CountAndElementsOnOneLine", "3 9 -8 7\n",
       completa(PERGUNTA_TAMANHO + perguntas(3), {9, -8, 7}, {-8, 7, 9}), "",
       0},
      {"CrLfLineEnds", "2\r\n5\r\n-1\r\n",
       completa(PERGUNTA_TAMANHO + perguntas(2), {5, -1}, {-1, 5}), "", 0},
      {"EveryWhitespaceSeparates", "\t\v\f2\t\v\f4 \r3",
       completa(PERGUNTA_TAMANHO + perguntas(2), {4, 3}, {3, 4}), "", 0},
      {"SignsAndLeadingZeros", "3\n007 +5 -0\n",
       completa(PERGUNTA_TAMANHO + perguntas(3), {7, 5, 0}, {0, 5, 7}), "", 0},
      {"LimitsOf32Bits", "3\n2147483647 -2147483648 -00002147483648\n",
       completa(PERGUNTA_TAMANHO + perguntas(3),
                {2147483647, -2147483648LL, -2147483648LL},
                {-2147483648LL, -2147483648LL, 2147483647}),
       "", 0},
      {"EveryDigitCount", cifras.first, cifras.second, "", 0},
      {"WordsThatAreNotIntegers", "abc 2 12abc 1.5 - 0x10 + 4 9\n",
       completa(repete(PERGUNTA_TAMANHO, 2) + repete(pergunta(0), 6) +
                    pergunta(1),
                {4, 9}, {4, 9}),
       nao_inteiro(R"("abc")") + nao_inteiro(R"("12abc")") +
           nao_inteiro(R"("1.5")") + nao_inteiro(R"("-")") +
           nao_inteiro(R"("0x10")") + nao_inteiro(R"("+")"),
       2},
      {"IntegersOutside32Bits",
       "1 2147483648 -2147483649 " + vinte_e_tres + " 5\n",
       completa(PERGUNTA_TAMANHO + repete(pergunta(0), 4), {5}, {5}),
       fora_da_faixa(R"("2147483648")") + fora_da_faixa(R"("-2147483649")") +
           fora_da_faixa('"' + vinte_e_tres + '"'),
       2},
      // Escaped, so that no byte typed by mistake reaches a terminal raw;
      // cut after 32 shown characters, never inside an escape.
      {"RefusedWordsAreShownSafely",
       "1 \x1b[2J a\\\"b\" caf\xc3\xa9 " + std::string(33, 'z') + " " +
           std::string(30, 'y') + "\xff 3",
       completa(PERGUNTA_TAMANHO + repete(pergunta(0), 6), {3}, {3}),
       nao_inteiro(R"("\x1b[2J")") + nao_inteiro(R"("a\\\"b\"")") +
           nao_inteiro("\"caf\xc3\xa9\"") +
           nao_inteiro('"' + std::string(32, 'z') + "\"...") +
           nao_inteiro('"' + std::string(30, 'y') + "\"..."),
       2},
      // Words that a terminal would show as a number or as nothing.
      {"InvisibleCharactersAreShownByTheirBytes",
       "1\n5\xef\xb8\x8f 5\xcd\x8f \xe3\x85\xa4 7\n",
       completa(PERGUNTA_TAMANHO + repete(pergunta(0), 4), {7}, {7}),
       nao_inteiro(R"("5\xef\xb8\x8f")") + nao_inteiro(R"("5\xcd\x8f")") +
           nao_inteiro(R"("\xe3\x85\xa4")"),
       2},
      {"LongBadWordsInBoundedSteps",
       "1 " + palavra_longa + " " + digitos_demais + " -" + digitos_demais +
           " 8",
       completa(PERGUNTA_TAMANHO + repete(pergunta(0), 4), {8}, {8}),
       nao_inteiro('"' + std::string(32, 'a') + "\"...") +
           fora_da_faixa('"' + std::string(32, '9') + "\"...") +
           fora_da_faixa("\"-" + std::string(31, '9') + "\"..."),
       2},
      // However many digits: any count above the capacity is one.
      {"CountAboveCapacityAskedAgain",
       "10001 2147483647 3000000000 +99999999999 " + digitos_demais +
           " 10000000 1 8\n",
       completa(repete(PERGUNTA_TAMANHO, 7) + pergunta(0), {8}, {8}),
       repete(GRANDE_DEMAIS, 6), 2},
      {"CountFarBelowZeroIsOutOfRange", "-99999999999 0\n",
       inicio + PERGUNTA_TAMANHO + listagem({}) + listagem({}) + FECHO,
       fora_da_faixa(R"("-99999999999")"), 2},
      // As editors on Windows save "UTF-8 with BOM"; only at the very start.
      {"ByteOrderMarkAtTheStartIsSkipped",
       "\xef\xbb\xbf"
       "2\r\n5\r\n-1\r\n",
       completa(PERGUNTA_TAMANHO + perguntas(2), {5, -1}, {-1, 5}), "", 0},
      {"ByteOrderMarkLaterIsABadWord",
       "1 \xef\xbb\xbf"
       "5 6",
       completa(PERGUNTA_TAMANHO + repete(pergunta(0), 2), {6}, {6}),
       nao_inteiro(R"("\xef\xbb\xbf5")"), 2},
      {"EndBeforeCount", "", inicio + FIM_DA_LINHA, ACABOU, 1},
      {"OnlyWhitespaceBeforeEnd", " \n\t\r\n", inicio + FIM_DA_LINHA, ACABOU,
       1},
      {"BadCountThenEnd", "abc", inicio + PERGUNTA_TAMANHO + FIM_DA_LINHA,
       nao_inteiro(R"("abc")") + ACABOU, 1},
      {"EndAmongElements", "3\n1 2", inicio + perguntas(3) + FIM_DA_LINHA,
       ACABOU, 1},
      {"WordsAfterLastElementIgnored", "1\n5 lixo 99999999999999 ",
       completa(PERGUNTA_TAMANHO + perguntas(1), {5}, {5}), "", 0},
  };
}

INSTANTIATE_TEST_SUITE_P(Casos, Dialogo, testing::ValuesIn(casos()),
                         [](const auto &caso) { return caso.param.nome; });

TEST(Dialogo, FillsTheWholeStore) {
  std::string entrada = "10000\n";
  std::vector<std::int64_t> lidos;
  for (int i = 0; i < 10000; ++i) {
    // A fixed scramble of both signs, with repeats.
    const auto v = static_cast<std::int64_t>((i * 7919) % 10007) - 5000;
    lidos.push_back(v);
    entrada += std::to_string(v) + "\n";
  }
  auto ordenados = lidos;
  std::sort(ordenados.begin(), ordenados.end());

  const auto e = teste::executa(entrada);
  EXPECT_EQ(e.saida, como_texto(completa(PERGUNTA_TAMANHO + perguntas(10000),
                                         lidos, ordenados)));
  EXPECT_EQ(e.erros, "");
  EXPECT_EQ(e.status, 0);
}

TEST(Dialogo, ErrorLinesStandInOrderWithTheDialogue) {
  const auto e = teste::executa("x 10001 1 y 7", teste::Saida::junto_com_erros);
  EXPECT_EQ(e.saida,
            como_texto(ABERTURA + PERGUNTA_TAMANHO + nao_inteiro(R"("x")") +
                       PERGUNTA_TAMANHO + GRANDE_DEMAIS + PERGUNTA_TAMANHO +
                       pergunta(0) + nao_inteiro(R"("y")") + pergunta(0) +
                       listagem({7}) + listagem({7}) + FECHO));
  EXPECT_EQ(e.status, 2);
}

// On Windows, Ctrl-Z is the end of a text stream (typed at a console, it
// is Ctrl-Z then Enter); elsewhere it is one more byte of a bad word.
TEST(Dialogo, CtrlZEndsTheInputOnlyWhereTextStreamsSaySo) {
  const auto e = teste::executa("2\n5\n\x1a"
                                "7\n8\n");
  const std::string ate_o_elemento_1 =
      ABERTURA + PERGUNTA_TAMANHO + perguntas(2);
  if (teste::ctrl_z_termina_a_entrada()) {
    EXPECT_EQ(e.saida, como_texto(ate_o_elemento_1 + FIM_DA_LINHA));
    EXPECT_EQ(e.erros, como_texto(ACABOU));
    EXPECT_EQ(e.status, 1);
    // The input ran out at the mark: only the bytes from the mark on are
    // left, not the newline before it.
    EXPECT_EQ(e.resto, "\x1a"
                       "7\n8\n");
  } else {
    EXPECT_EQ(e.resto, "\n");
    EXPECT_EQ(e.saida,
              como_texto(completa(PERGUNTA_TAMANHO + perguntas(2) + pergunta(1),
                                  {5, 8}, {5, 8})));
    EXPECT_EQ(e.erros, como_texto(nao_inteiro(R"("\x1a7")")));
    EXPECT_EQ(e.status, 2);
  }
}

// A Ctrl-Z right after the last element's last digit: on Windows it ends
// the element and the input, and is left with what follows it; elsewhere
// it is part of a bad word, and the input runs out looking for the
// element.
TEST(Dialogo, CtrlZRightAfterTheLastElementIsLeftWhereItEndsTheInput) {
  const auto e = teste::executa("1 5\x1aRESTO");
  if (teste::ctrl_z_termina_a_entrada()) {
    EXPECT_EQ(e.resto, "\x1aRESTO");
    EXPECT_EQ(e.status, 0);
  } else {
    EXPECT_EQ(e.resto, "");
    EXPECT_EQ(e.status, 1);
  }
}

TEST(Dialogo, UnwritableOutputIsAFailure) {
  for (const char *entrada : {"3\n3 1 2\n", "0\n", ""}) {
    SCOPED_TRACE(entrada);
    const auto e = teste::executa(entrada, teste::Saida::falha);
    EXPECT_EQ(e.erros,
              como_texto("Erro: nao foi possivel escrever a saida.\n"));
    EXPECT_EQ(e.status, 1);
  }
}

TEST(Dialogo, UnreadableInputIsToldApartFromItsEnd) {
  // Standard input open for writing only: the first read fails.
  const auto e = teste::executa("3\n3 1 2\n", teste::Saida::capturada,
                                teste::Entrada::ilegivel);
  EXPECT_EQ(e.saida, como_texto(ABERTURA + PERGUNTA_TAMANHO + FIM_DA_LINHA));
  EXPECT_EQ(e.erros, como_texto(NAO_LEU));
  EXPECT_EQ(e.status, 1);
}

// What a program run after bolha on the same input file reads: everything
// from right after the last word bolha used, the byte that ended it
// included, as after a C program's scanf.
struct Resto {
  const char *nome;
  std::string entrada;
  teste::Saida saida;
  std::string resto;
  int status;
};

void PrintTo(const Resto &r, std::ostream *os) { *os << r.nome; }

class Devolve : public testing::TestWithParam<Resto> {};

TEST_P(Devolve, LeavesTheUnusedInputToTheNextReader) {
  const Resto &r = GetParam();
  const auto e = teste::executa(r.entrada, r.saida);
  EXPECT_EQ(e.resto, r.resto);
  EXPECT_EQ(e.status, r.status);
}

std::vector<Resto> restos() {
  using teste::Saida;
  const std::string muito(70000, 'x'); // past the reader's 64 KiB buffer
  // A file fills the reader's buffer, 64 KiB, in one read.
  constexpr std::size_t CHEIO = 65536;
  // "12345" read in two pieces: the buffer's first fill ends inside it.
  const std::string partida = "1" + std::string(CHEIO - 3, ' ');
  // The last element's "5" is the first fill's last byte, or the byte
  // that ends it is.
  const std::string ate_o_fim = "1" + std::string(CHEIO - 2, ' ') + "5";
  const std::string separado_no_fim = "1" + std::string(CHEIO - 3, ' ') + "5\n";
  return {
      // Each byte that can end the last element, and the input's end.
      {"LinesAfterTheLastElement", "2 5 4\nSEGUNDA\n", Saida::capturada,
       "\nSEGUNDA\n", 0},
      {"SpaceAfterTheLastElement", "2 5 4 SEGUNDA", Saida::capturada,
       " SEGUNDA", 0},
      {"TabAfterTheLastElement", "2 5 4\tSEGUNDA", Saida::capturada,
       "\tSEGUNDA", 0},
      {"CrLfAfterTheLastElement", "1\r\n5\r\nX", Saida::capturada, "\r\nX", 0},
      {"NothingAfterTheLastWord", "1\n5", Saida::capturada, "", 0},
      {"OnlyTheEndingByteIsLeft", "1 5 ", Saida::capturada, " ", 0},
      {"OneByteAfterTheEndingOne", "1 5 X", Saida::capturada, " X", 0},
      {"AfterRefusedWords", "1 abc 99999999999 7 RESTO", Saida::capturada,
       " RESTO", 2},
      {"MoreThanTheBufferHolds", "1 5 " + muito, Saida::capturada, " " + muito,
       0},
      {"WordSplitAcrossReads", partida + "12345 RESTO", Saida::capturada,
       " RESTO", 0},
      {"WordEndsTheFirstRead", ate_o_fim + "\tRESTO", Saida::capturada,
       "\tRESTO", 0},
      {"EndingByteEndsTheFirstRead", separado_no_fim + "RESTO",
       Saida::capturada, "\nRESTO", 0},
      {"EarlyEndTookEverything", "3\n1 2", Saida::capturada, "", 1},
      {"EarlyEndAfterBlanksTookEverything", "3\n1 2 \n", Saida::capturada, "",
       1},
      // A Ctrl-Z ends the input on Windows and is a byte like any other
      // elsewhere: either way it is left to the next reader.
      {"CtrlZAndWhatFollowsAreLeft", "1 5 \x1aRESTO", Saida::capturada,
       " \x1aRESTO", 0},
      {"CtrlZAfterCrLfIsLeft", "1\r\n5\r\n\x1aRESTO", Saida::capturada,
       "\r\n\x1aRESTO", 0},
      {"FailedOutputReadNothing", "3\n3 1 2\nRESTO", Saida::falha,
       "3\n3 1 2\nRESTO", 1},
  };
}

INSTANTIATE_TEST_SUITE_P(Casos, Devolve, testing::ValuesIn(restos()),
                         [](const auto &caso) { return caso.param.nome; });

// Standard output or standard error is the very file standard input
// reads: the program would read back what it writes, without end.  It
// refuses before reading or writing anything, and leaves the file as it
// was; the reason goes to standard error, unless that is the file.
struct Alimentacao {
  const char *nome;
  teste::Saida saida;
  std::string erros;
};

void PrintTo(const Alimentacao &r, std::ostream *os) { *os << r.nome; }

class SeAlimenta : public testing::TestWithParam<Alimentacao> {};

TEST_P(SeAlimenta, IsRefusedTouchingNothing) {
  const Alimentacao &r = GetParam();
  const std::string entrada = "3\n3 1 2\n";
  const auto e = teste::executa(entrada, r.saida);
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.erros, como_texto(r.erros));
  EXPECT_EQ(e.arquivo_de_entrada, entrada) << "the input file changed";
  EXPECT_EQ(e.resto, entrada) << "input was read";
  if (r.saida != teste::Saida::na_entrada) {
    EXPECT_EQ(e.saida, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SeAlimenta,
    testing::Values(
        Alimentacao{"OutputAppendsToTheInput", teste::Saida::na_entrada,
                    "Erro: a entrada e a saida sao o mesmo arquivo.\n"},
        Alimentacao{"ErrorsAppendToTheInput", teste::Saida::erros_na_entrada,
                    ""},
        Alimentacao{"ErrorsShareTheInputsDescription",
                    teste::Saida::erros_pela_entrada, ""}),
    [](const auto &caso) { return caso.param.nome; });

// Input through a pipe whose writer has gone: an early end, not a
// failure to read; and the whole dialogue when all of it came through.
TEST(Dialogo, APipeWhoseWriterHasGoneIsTheInputsEnd) {
  const auto incompleta = teste::executa("3\n3 1", teste::Saida::capturada,
                                         teste::Entrada::por_tubo);
  EXPECT_EQ(incompleta.saida, como_texto(ABERTURA + PERGUNTA_TAMANHO +
                                         perguntas(3) + FIM_DA_LINHA));
  EXPECT_EQ(incompleta.erros, como_texto(ACABOU));
  EXPECT_EQ(incompleta.status, 1);
  const auto inteira = teste::executa("3\n3 1 2\n", teste::Saida::capturada,
                                      teste::Entrada::por_tubo);
  EXPECT_EQ(inteira.saida, como_texto(completa(PERGUNTA_TAMANHO + perguntas(3),
                                               {3, 1, 2}, {1, 2, 3})));
  EXPECT_EQ(inteira.erros, "");
  EXPECT_EQ(inteira.status, 0);
}

// Standard error open for reading only on the input file (`2< FILE`):
// nothing can be written there, so nothing can come back.  The dialogue
// runs whole, and the file stays as it was.
TEST(Dialogo, AReadOnlyStandardErrorOnTheInputIsNoFeed) {
  const std::string entrada = "3\n3 1 2\n";
  const auto e = teste::executa(entrada, teste::Saida::erros_lidos_da_entrada);
  EXPECT_EQ(e.saida, como_texto(completa(PERGUNTA_TAMANHO + perguntas(3),
                                         {3, 1, 2}, {1, 2, 3})));
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.arquivo_de_entrada, entrada);
}

// Standard input positioned past 4 GiB, in a sparse file: where a 32-bit
// build without large-file offsets cannot read the file's size and
// position, the give-back and the same-file check must still work.
TEST(Dialogo, InputPastFourGiBIsGivenBackAndNotFedOn) {
  constexpr std::int64_t CINCO_GIB = std::int64_t{5} << 30;
  try {
    const auto lido = teste::executa("1 5 RESTO", teste::Saida::capturada,
                                     teste::Entrada::legivel, CINCO_GIB);
    EXPECT_EQ(lido.status, 0);
    EXPECT_EQ(lido.resto, " RESTO");
    const std::string entrada = "3\n3 1 2\n";
    const auto alimentado = teste::executa(entrada, teste::Saida::na_entrada,
                                           teste::Entrada::legivel, CINCO_GIB);
    EXPECT_EQ(alimentado.status, 1);
    EXPECT_EQ(alimentado.erros,
              como_texto("Erro: a entrada e a saida sao o mesmo arquivo.\n"));
    EXPECT_EQ(alimentado.arquivo_de_entrada, entrada);
  } catch (const teste::SemArquivoEsparso &e) {
    GTEST_SKIP() << "this file system makes no file with data past 4 GiB: "
                 << e.what();
  }
}

TEST(Dialogo, ErrorLinesStayWholeWhenTwoRunsShareStandardError) {
  constexpr int PALAVRAS = 20000;
  const std::string erros =
      teste::erros_de_dois_ao_mesmo_tempo(repete("y\n", PALAVRAS) + "0\n");
  const std::string linha = como_texto(nao_inteiro(R"("y")"));
  int inteiras = 0;
  int malformadas = 0;
  std::string primeira_malformada;
  for (std::size_t i = 0; i < erros.size();) {
    const std::size_t fim = erros.find('\n', i);
    const std::size_t proxima =
        fim == std::string::npos ? erros.size() : fim + 1;
    const std::string_view esta(erros.data() + i, proxima - i);
    if (esta == linha) {
      ++inteiras;
    } else if (malformadas++ == 0) {
      primeira_malformada = esta;
    }
    i = proxima;
  }
  EXPECT_EQ(malformadas, 0) << "first: " << primeira_malformada;
  EXPECT_EQ(inteiras, 2 * PALAVRAS);
}

} // namespace
