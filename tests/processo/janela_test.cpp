// Started by another program, in each way a console program can be
// started on Windows, with files and pipes for its standard handles:
// bolha ends at once and writes the dialogue and not one byte more.  The
// wait for Enter is for a window of its own that a person sees, with the
// input and the listing there; none of these starts is that.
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
