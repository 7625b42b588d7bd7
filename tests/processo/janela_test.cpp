// Started by another program, in each way a console program can be
// started on Windows, with files and pipes for its standard handles:
// bolha ends at once and writes the dialogue and not one byte more.  The
// wait for Enter is for a window of its own that a person sees, with the
// input and the listing there; none of these starts is that.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lancador.hpp"
#include "processo.hpp"
#include "textos.hpp"

namespace {

using namespace teste::textos;
using teste::como_texto;

struct Caso {
  const char *nome;
  const char *partida;
  teste::Entrada entrada;
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

class Janela : public testing::TestWithParam<Caso> {};

// A status of NAO_TERMINOU is a run that was still waiting when the
// launcher ended it.
TEST_P(Janela, AWholeRunEndsAtOnce) {
  const Caso &c = GetParam();
  const auto e = teste::executa_lancado("3\n3 1 2\n", c.partida, c.entrada);
  ASSERT_NE(e.status, teste::NAO_TERMINOU)
      << "still running after " << teste::SEGUNDOS << " s";
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.saida, como_texto(completa(PERGUNTA_TAMANHO + perguntas(3),
                                         {3, 1, 2}, {1, 2, 3})));
  EXPECT_EQ(e.erros, "");
}

// The wait was asked for at the start, so it would come on every way
// out, a failure too.
TEST_P(Janela, AnInputThatEndsTooSoonEndsAtOnce) {
  const Caso &c = GetParam();
  const auto e = teste::executa_lancado("3\n3 1", c.partida, c.entrada);
  ASSERT_NE(e.status, teste::NAO_TERMINOU)
      << "still running after " << teste::SEGUNDOS << " s";
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.saida, como_texto(ABERTURA + PERGUNTA_TAMANHO + perguntas(3) +
                                FIM_DA_LINHA));
  EXPECT_EQ(e.erros, como_texto(ACABOU));
}

// Where the row that starts at texto[i] ends, the line ending at
// texto[fim]: after `largura` characters, one column each (the bytes that
// go on a UTF-8 sequence take none).
std::size_t fim_da_fileira(const std::string &texto, std::size_t i,
                           std::size_t fim, std::size_t largura) {
  for (std::size_t colunas = 0; i < fim; ++i)
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 &&
        colunas++ == largura)
      break;
  return i;
}

// `texto` as the launcher gives a console's screen after it was written
// there: the width the launcher read (the first line of `vista`), then
// each row, a line wrapped at that width, without its blanks at the end.
// The last row is the cursor's, after the text's last newline.
std::string na_tela(const std::string &texto, const std::string &vista) {
  const std::size_t largura =
      std::strtoul(vista.substr(0, vista.find('\n')).c_str(), nullptr, 10);
  if (largura == 0) // not what the launcher writes: the test fails
    return "a screen's width, then its rows";
  std::string tela = std::to_string(largura) + '\n';
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t fim = std::min(texto.find('\n', inicio), texto.size());
    // A line fills rows of `largura` columns; an empty one, one row.
    std::size_t i = inicio;
    do {
      const std::size_t j = fim_da_fileira(texto, i, fim, largura);
      std::string fileira = texto.substr(i, j - i);
      fileira.erase(fileira.find_last_not_of(' ') + 1);
      tela += fileira + '\n';
      i = j;
    } while (i < fim);
    if (fim == texto.size())
      return tela;
    inicio = fim + 1;
  }
}

// A line typed in the console the program was started with, alone there
// and with no window: the status, and what the screen shows at the end.
struct Digitado {
  const char *nome;
  std::string linha; // UTF-8, typed as keys, "\n" as Enter
  int status;
  std::string tela; // as the program writes it, with its echo
};

void PrintTo(const Digitado &d, std::ostream *os) { *os << d.nome; }

class NoConsole : public testing::TestWithParam<Digitado> {};

TEST_P(NoConsole, TheScreenShowsTheDialogueAsTyped) {
  const Digitado &d = GetParam();
  const auto e =
      teste::executa_lancado(d.linha, teste::partida::SEM_JANELA,
                             teste::Entrada::legivel, teste::CONSOLE);
  ASSERT_NE(e.status, teste::NAO_INICIOU)
      << "not started, or nothing on its screen after 2 s";
  ASSERT_NE(e.status, teste::NAO_TERMINOU)
      << "still running after " << teste::SEGUNDOS << " s";
  EXPECT_EQ(e.status, d.status);
  EXPECT_EQ(e.saida, na_tela(d.tela, e.saida));
  EXPECT_EQ(e.erros, "");
}

std::vector<Digitado> digitados() {
  const std::string tres = "tr\xc3\xaas";
  return {
      // Alone on a console with no window, and its input and output that
      // console: only the window, that there is none, tells that no one
      // is there to press Enter.  The screen shows the dialogue with the
      // line typed, and nothing after it.
      {"AloneWithNoWindowItEndsAtOnce", "0\n", 0,
       ABERTURA + PERGUNTA_TAMANHO + "0\n" + listagem({}) + listagem({}) +
           FECHO},
      // A word reaches the program as the characters typed, in any code
      // page the console has, and its refusal shows them so.  (Wine's
      // console takes one line typed ahead: the word and the count share
      // it.)
      {"AWordIsRefusedAsItWasTyped", tres + " 0\n", 0,
       ABERTURA + PERGUNTA_TAMANHO + tres + " 0\n" +
           nao_inteiro('"' + tres + '"') + PERGUNTA_TAMANHO + listagem({}) +
           listagem({}) + FECHO},
      // The console is standard output and standard error both: a word
      // refused at a prompt that the rest of a line answered, where no
      // Enter was echoed after it, starts a line of its own.
      {"AMessageAfterAPromptStartsItsOwnLine", "2 x 5 6\n", 0,
       ABERTURA + PERGUNTA_TAMANHO + "2 x 5 6\n" + pergunta(0) + "\n" +
           nao_inteiro(R"("x")") + pergunta(0) + pergunta(1) +
           listagem({5, 6}) + listagem({5, 6}) + FECHO},
      // Ctrl-Z and Enter end the input: the console echoes it as ^Z, and
      // the program ends the prompt's line and says the input ended.
      {"ControlZEndsTheInput", "\x1a\n", 1,
       ABERTURA + PERGUNTA_TAMANHO + "^Z\n" + FIM_DA_LINHA + ACABOU},
  };
}

INSTANTIATE_TEST_SUITE_P(Linhas, NoConsole, testing::ValuesIn(digitados()),
                         [](const testing::TestParamInfo<Digitado> &dado) {
                           return std::string(dado.param.nome);
                         });

std::vector<Caso> casos() {
  using namespace teste::partida;
  using teste::Entrada;
  return {
      {"InheritedConsoleFile", HERDADA, Entrada::legivel},
      {"InheritedConsolePipe", HERDADA, Entrada::por_tubo},
      {"NoWindowFile", SEM_JANELA, Entrada::legivel},
      {"NoWindowPipe", SEM_JANELA, Entrada::por_tubo},
      {"DetachedFile", DESLIGADA, Entrada::legivel},
      {"DetachedPipe", DESLIGADA, Entrada::por_tubo},
      {"NewConsoleFile", CONSOLE_NOVO, Entrada::legivel},
      {"NewConsolePipe", CONSOLE_NOVO, Entrada::por_tubo},
  };
}

INSTANTIATE_TEST_SUITE_P(Partidas, Janela, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<Caso> &dado) {
                           return std::string(dado.param.nome);
                         });

} // namespace
