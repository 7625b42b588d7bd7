// The Windows system layer's decisions, from facts handed to them.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "console/sistema_windows.hpp"

namespace {

using bolha::sistema::Console;
using bolha::sistema::Identidade;

// A way the program can be started, as its console reports it, and the
// kind of its standard input and output.
struct Partida {
  const char *nome;
  Console console; // with both standard streams the console
  bool espera;     // so, whether it waits for Enter
};

// What each start gives on Windows, with the standard handles left to
// the console (the handle kinds come from the table below).  Wine 8
// without a display gives no console window in any start; it counts 1
// process for CREATE_NO_WINDOW and CREATE_NEW_CONSOLE, 2 for a console
// inherited, 0 for DETACHED_PROCESS and for a start from a Unix shell.
const Partida partidas[] = {
    // Explorer: a console made for it, on the screen.
    {"DoubleClick", {1, true, true, true}, true},
    // `start bolha` from cmd, or CREATE_NEW_CONSOLE: the same, to the
    // program.
    {"NewConsole", {1, true, true, true}, true},
    // CREATE_NEW_CONSOLE with SW_HIDE: a window no one sees.
    {"NewConsoleHidden", {1, false, true, true}, false},
    // CREATE_NO_WINDOW: a console with no window at all.
    {"NoWindow", {1, false, true, true}, false},
    // From cmd or PowerShell: their console, which stays open.
    {"InheritedConsole", {2, true, true, true}, false},
    {"InheritedByTwo", {3, true, true, true}, false},
    // Inherited from a process that has no window (CREATE_NO_WINDOW).
    {"InheritedNoWindow", {2, false, true, true}, false},
    // DETACHED_PROCESS, a service, wine started from a Unix shell: none.
    {"NoConsole", {0, false, false, false}, false},
};

enum class Tipo { console, arquivo, tubo };

struct Alcas {
  const char *nome;
  Tipo entrada;
  Tipo saida;
};

const Alcas alcas[] = {
    {"ConsoleConsole", Tipo::console, Tipo::console},
    {"FileConsole", Tipo::arquivo, Tipo::console},
    {"PipeConsole", Tipo::tubo, Tipo::console},
    {"ConsoleFile", Tipo::console, Tipo::arquivo},
    {"ConsolePipe", Tipo::console, Tipo::tubo},
    {"FileFile", Tipo::arquivo, Tipo::arquivo},
    {"PipePipe", Tipo::tubo, Tipo::tubo},
};

// Every start with every kind of input and output: the wait is for a
// console of its own on the screen with input and output there, and
// nothing else.  Standard error is not among the facts at all.
TEST(JanelaPropria,
     WaitsOnlyInAWindowOfItsOwnThatIsSeenWithInputAndOutputThere) {
  for (const Partida &p : partidas)
    for (const Alcas &a : alcas) {
      Console c = p.console;
      // A file or a pipe is no console, whichever console there is.
      c.entrada = c.entrada && a.entrada == Tipo::console;
      c.saida = c.saida && a.saida == Tipo::console;
      EXPECT_EQ(bolha::sistema::janela_so_deste(c),
                p.espera && a.entrada == Tipo::console &&
                    a.saida == Tipo::console)
          << p.nome << " with " << a.nome;
    }
}

// Two files that wine reports on volume 0 with one id (each the inode 2 of
// a fresh tmpfs, the first file made there), one size and one link count:
// only their times tell them apart.
Identidade no_volume_zero() {
  Identidade a{};
  a.volume = 0;
  a.id[0] = 2;
  a.tempos[0] = 133000000000000000LL;
  a.tempos[1] = 133000000000000100LL;
  a.tempos[2] = 133000000000000200LL;
  a.tamanho = 10;
  a.ligacoes = 1;
  return a;
}

struct Diferenca {
  const char *nome;
  // cppcheck-suppress unusedStructMember ; called through GetParam()
  void (*muda)(Identidade &);
};

void PrintTo(const Diferenca &d, std::ostream *os) { *os << d.nome; }

class Identidades : public testing::TestWithParam<Diferenca> {};

TEST_P(Identidades, TwoFilesThatDifferInOneFactAreTwo) {
  const Identidade a = no_volume_zero();
  Identidade b = a;
  ASSERT_TRUE(bolha::sistema::mesma(a, b));
  GetParam().muda(b);
  EXPECT_FALSE(bolha::sistema::mesma(a, b));
  EXPECT_FALSE(bolha::sistema::mesma(b, a));
}

INSTANTIATE_TEST_SUITE_P(
    NoVolumeZero, Identidades,
    testing::Values(
        Diferenca{"Volume", [](Identidade &i) { i.volume = 7; }},
        Diferenca{"IdFirstByte", [](Identidade &i) { i.id[0] = 3; }},
        Diferenca{"IdLastByte", [](Identidade &i) { i.id[15] = 1; }},
        Diferenca{"CreationTime", [](Identidade &i) { ++i.tempos[0]; }},
        Diferenca{"WriteTime", [](Identidade &i) { ++i.tempos[1]; }},
        Diferenca{"ChangeTime", [](Identidade &i) { ++i.tempos[2]; }},
        Diferenca{"Size", [](Identidade &i) { i.tamanho = 0; }},
        Diferenca{"Links", [](Identidade &i) { i.ligacoes = 2; }}),
    [](const testing::TestParamInfo<Diferenca> &dado) {
      return std::string(dado.param.nome);
    });

// On a volume with a serial number the id alone is the file: the times
// are not fetched there, and two handles to one file are the same.
TEST(Identidades, OnAKnownVolumeTheIdIsTheFile) {
  Identidade a{};
  a.volume = 0x1234ABCD;
  a.id[0] = 2;
  Identidade b = a;
  EXPECT_TRUE(bolha::sistema::mesma(a, b));
  b.id[8] = 1; // the high half of a 128-bit id
  EXPECT_FALSE(bolha::sistema::mesma(a, b));
}

} // namespace
