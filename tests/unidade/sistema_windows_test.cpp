// The Windows system layer's decisions, from facts handed to them, and
// its conversions for the console.
#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/sistema_windows.hpp"
#include "console/utf16.hpp"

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
// the console (the handle kinds come from the table below): the processes
// on the console, whether it has a window, whether that window is on the
// screen.  Wine 8 without a display gives no console window in any start;
// it counts 1 process for CREATE_NO_WINDOW and CREATE_NEW_CONSOLE, 2 for
// a console inherited, 0 for DETACHED_PROCESS and for a start from a Unix
// shell.
const Partida partidas[] = {
    // Explorer: a console made for it, on the screen.
    {"DoubleClick", {1, true, true, true, true}, true},
    // `start bolha` from cmd, or CREATE_NEW_CONSOLE: the same, to the
    // program.
    {"NewConsole", {1, true, true, true, true}, true},
    // CREATE_NEW_CONSOLE with SW_HIDE: a window, that no one sees.
    {"NewConsoleHidden", {1, true, false, true, true}, false},
    // CREATE_NO_WINDOW: a console with no window at all.
    {"NoWindow", {1, false, false, true, true}, false},
    // From cmd or PowerShell: their console, which stays open.
    {"InheritedConsole", {2, true, true, true, true}, false},
    {"InheritedByTwo", {3, true, true, true, true}, false},
    // Inherited from a process whose console is hidden, or has no window.
    {"InheritedHidden", {2, true, false, true, true}, false},
    {"InheritedNoWindow", {2, false, false, true, true}, false},
    // DETACHED_PROCESS, a service, wine started from a Unix shell: none.
    {"NoConsole", {0, false, false, false, false}, false},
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

// The window is asked about (user32 loaded for it) only where the answer
// hangs on it: where a window on the screen would make the program wait
// and none would not.
TEST(JanelaPropria, TheWindowIsAskedAboutOnlyWhereTheAnswerHangsOnIt) {
  for (const Partida &p : partidas)
    for (const Alcas &a : alcas) {
      Console c = p.console;
      c.entrada = c.entrada && a.entrada == Tipo::console;
      c.saida = c.saida && a.saida == Tipo::console;
      Console vista = c;
      vista.janela = vista.visivel = true;
      Console sem = c;
      sem.janela = sem.visivel = false;
      EXPECT_EQ(bolha::sistema::pergunta_pela_janela(c),
                bolha::sistema::janela_so_deste(vista) !=
                    bolha::sistema::janela_so_deste(sem))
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

// What the program writes to a console, in the pieces the writer hands
// over (it empties its buffer wherever the buffer is full), and the wide
// characters the console must be given for all of them.
struct Escrita {
  const char *nome;
  std::vector<std::string> pedacos;
  std::wstring largo;
  std::size_t guardados; // bytes still kept after the last piece
};

void PrintTo(const Escrita &e, std::ostream *os) { *os << e.nome; }

class ParaUtf16 : public testing::TestWithParam<Escrita> {};

// Each piece into a destination of exactly the room the contract gives,
// with a mark past it that must stay.
TEST_P(ParaUtf16, EveryCharacterWholeWhereverTheWritesCutIt) {
  const Escrita &e = GetParam();
  bolha::Meia8 resto{};
  std::wstring visto;
  for (const std::string &pedaco : e.pedacos) {
    const std::size_t espaco = resto.tamanho + pedaco.size();
    std::vector<wchar_t> destino(espaco + 1, L'#');
    const std::size_t n =
        bolha::para_utf16(pedaco.data(), pedaco.size(), resto, destino.data());
    ASSERT_LE(n, espaco);
    EXPECT_EQ(destino[espaco], L'#') << "written past the room given";
    visto.append(destino.data(), n);
  }
  EXPECT_EQ(visto, e.largo);
  EXPECT_EQ(resto.tamanho, e.guardados);
}

INSTANTIATE_TEST_SUITE_P(
    Escritas, ParaUtf16,
    testing::Values(
        Escrita{"Ascii", {"Elemento 0: \n"}, L"Elemento 0: \n", 0},
        Escrita{"Tres", {"\"tr\xc3\xaas\""}, L"\"tr\u00eas\"", 0},
        Escrita{"TresCutInsideE", {"tr\xc3", "\xaas"}, L"tr\u00eas", 0},
        Escrita{
            "ZhongByteByByte", {"\xe4", "\xb8", "\xad", "!"}, L"\u4e2d!", 0},
        Escrita{"EmojiCutInTwo",
                {"a\xf0\x9f", "\x98\x80"
                              "b"},
                L"a\xD83D\xDE00"
                L"b",
                0},
        Escrita{"EmojiCutAfterItsFirstByte",
                {"\xf0", "\x9f\x98\x80"},
                L"\xD83D\xDE00",
                0},
        Escrita{"EmptyWriteBetween", {"\xc3", "", "\xa9"}, L"\u00e9", 0},
        Escrita{"CutAtTheEndIsKept", {"a\xe4\xb8"}, L"a", 2},
        Escrita{"StrayByte",
                {"a\xff"
                 "b"},
                L"a\uFFFD"
                L"b",
                0},
        Escrita{"ContinuationAlone", {"\x80"}, L"\uFFFD", 0},
        Escrita{"CutThenAnotherCharacter",
                {"\xe4\xb8", "x"},
                L"\uFFFD"
                L"x",
                0},
        Escrita{
            "CutThenANewSequence", {"\xc3", "\xc3\xa9"}, L"\uFFFD\u00e9", 0},
        Escrita{"Overlong", {"\xc0\xaf"}, L"\uFFFD\uFFFD", 0},
        Escrita{
            "OverlongThreeBytes", {"\xe0\x80\xaf"}, L"\uFFFD\uFFFD\uFFFD", 0},
        Escrita{"EncodedSurrogate", {"\xed\xa0\x80"}, L"\uFFFD\uFFFD\uFFFD", 0},
        Escrita{"PastTheLastCodePoint",
                {"\xf4\x90\x80\x80"},
                L"\uFFFD\uFFFD\uFFFD\uFFFD",
                0},
        Escrita{"LastCodePoint", {"\xf4\x8f\xbf", "\xbf"}, L"\xDBFF\xDFFF", 0}),
    [](const testing::TestParamInfo<Escrita> &dado) {
      return std::string(dado.param.nome);
    });

// What the console gives in the reads it answers, and the bytes the word
// reader must get from all of them.
struct Leitura16 {
  const char *nome;
  std::vector<std::wstring> pedacos;
  std::string bytes;
  bool guardado; // a high surrogate still kept after the last read
};

void PrintTo(const Leitura16 &l, std::ostream *os) { *os << l.nome; }

class ParaUtf8 : public testing::TestWithParam<Leitura16> {};

TEST_P(ParaUtf8, EveryCharacterWholeWhereverTheReadsCutIt) {
  const Leitura16 &l = GetParam();
  wchar_t alto = 0;
  std::string visto;
  for (const std::wstring &pedaco : l.pedacos) {
    const std::size_t espaco = 3 * pedaco.size() + 3;
    std::vector<unsigned char> destino(espaco + 1, '#');
    const std::size_t n =
        bolha::para_utf8(pedaco.data(), pedaco.size(), alto, destino.data());
    ASSERT_LE(n, espaco);
    EXPECT_EQ(destino[espaco], '#') << "written past the room given";
    visto.append(reinterpret_cast<const char *>(destino.data()), n);
  }
  EXPECT_EQ(visto, l.bytes);
  EXPECT_EQ(alto != 0, l.guardado);
}

INSTANTIATE_TEST_SUITE_P(
    Leituras, ParaUtf8,
    testing::Values(
        Leitura16{"Ascii", {L"12 -3\r\n"}, "12 -3\r\n", false},
        Leitura16{"Tres", {L"tr\u00eas\r\n"}, "tr\xc3\xaas\r\n", false},
        Leitura16{"Zhong", {L"\u4e2d"}, "\xe4\xb8\xad", false},
        Leitura16{"EmojiCutBetweenReads",
                  {L"a\xD83D", L"\xDE00"
                               L"b\r\n"},
                  "a\xf0\x9f\x98\x80"
                  "b\r\n",
                  false},
        Leitura16{"HighSurrogateAtTheEndIsKept", {L"7\xD83D"}, "7", true},
        Leitura16{"LowSurrogateAlone", {L"\xDE00"}, "\xef\xbf\xbd", false},
        Leitura16{"HighSurrogateThenNoLow",
                  {L"\xD83D", L"x"},
                  "\xef\xbf\xbd"
                  "x",
                  false},
        Leitura16{"TwoHighsThenALow",
                  {L"\xD83D\xD83D\xDE00"},
                  "\xef\xbf\xbd\xf0\x9f\x98\x80",
                  false},
        Leitura16{"HighThenAnotherHighAtTheEnd",
                  {L"\xD83D", L"\xD83D"},
                  "\xef\xbf\xbd",
                  true},
        Leitura16{"WorstCaseRoom",
                  {L"\xD83D", L"\u4e2d\u4e2d"},
                  "\xef\xbf\xbd\xe4\xb8\xad\xe4\xb8\xad",
                  false}),
    [](const testing::TestParamInfo<Leitura16> &dado) {
      return std::string(dado.param.nome);
    });

// A console line, "três 0" and Enter, taken by a reader that asks for
// fewer bytes than the line has, a few at a time: every byte comes, in
// order, with `ê` cut where the reader's room ends, nothing is put past
// that room, and a Ctrl-Z that ended the line ends the input with the
// line's last bytes and not before.
TEST(Entrega, ALineComesWholeToAReaderThatAsksForLess) {
  const std::string linha = "tr\xc3\xaas 0\r\n";
  for (const bool acabou : {false, true})
    for (const std::size_t capacidade :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, linha.size() - 1,
          linha.size(), linha.size() + 1}) {
      bolha::sistema::Lido lido{};
      std::copy(linha.begin(), linha.end(), lido.bytes);
      lido.fim = linha.size();
      lido.acabou = acabou;
      std::string visto;
      std::vector<bool> fins;
      std::vector<unsigned char> destino(capacidade + 1, '#');
      while (visto.size() < linha.size() && fins.size() < linha.size()) {
        const bolha::Leitura l =
            bolha::sistema::entrega(lido, destino.data(), capacidade);
        ASSERT_LE(l.bytes, capacidade);
        EXPECT_EQ(destino[capacidade], '#') << "written past the room given";
        EXPECT_FALSE(l.falhou);
        visto.append(reinterpret_cast<const char *>(destino.data()), l.bytes);
        fins.push_back(l.acabou);
      }
      EXPECT_EQ(visto, linha) << "asked for " << capacidade;
      ASSERT_FALSE(fins.empty());
      EXPECT_EQ(fins.back(), acabou) << "asked for " << capacidade;
      EXPECT_EQ(std::count(fins.begin(), fins.end(), true), acabou ? 1 : 0);
      // All taken: a read now is the end.
      const bolha::Leitura depois =
          bolha::sistema::entrega(lido, destino.data(), capacidade);
      EXPECT_EQ(depois.bytes, 0U);
      EXPECT_FALSE(depois.acabou);
    }
}

// What the console answers to the reads the program makes of it, and
// what the word reader must get: the bytes, then the end, with how many
// reads it asked for; or the failure, when the console fails a read
// (here, any read past those given).
struct Teclado {
  const char *nome;
  std::vector<std::wstring> leituras;
  std::string bytes;
  std::size_t lidas;
  bool falhou;
};

void PrintTo(const Teclado &t, std::ostream *os) { *os << t.nome; }

class DoConsole : public testing::TestWithParam<Teclado> {};

// The reader asks for a few bytes at a time, as long as the input goes
// on, and for no more than a hundred times: a read that gave nothing and
// was not the end would be asked again until the console failed.
TEST_P(DoConsole, EachReadGivesItsBytesAndANullReadIsTheEnd) {
  const Teclado &t = GetParam();
  bolha::sistema::Lido lido{};
  std::size_t lidas = 0;
  const auto le = [&](bolha::sistema::Lido &destes) {
    if (++lidas > t.leituras.size())
      return false;
    const std::wstring &leitura = t.leituras[lidas - 1];
    bolha::sistema::recebe(destes, leitura.data(), leitura.size());
    return true;
  };
  std::string visto;
  bolha::Leitura l{};
  unsigned char destino[4];
  for (int vez = 0; vez < 100; ++vez) {
    l = bolha::sistema::do_console(lido, le, destino, sizeof destino);
    visto.append(reinterpret_cast<const char *>(destino), l.bytes);
    if (l.bytes == 0 || l.acabou)
      break;
  }
  EXPECT_EQ(visto, t.bytes);
  EXPECT_EQ(l.falhou, t.falhou);
  EXPECT_TRUE(l.bytes == 0 || l.acabou) << "the input never ended";
  EXPECT_EQ(lidas, t.lidas);
}

INSTANTIATE_TEST_SUITE_P(
    Leituras, DoConsole,
    testing::Values(Teclado{"NothingAtAll", {L""}, "", 1, false},
                    Teclado{"LinesThenNothing",
                            {L"2\r\n", L"tr\u00eas 1\r\n", L""},
                            "2\r\ntr\xc3\xaas 1\r\n",
                            3,
                            false},
                    Teclado{"ControlZEndsItWithNoOtherRead",
                            {L"7 8\x1a\r\n", L"9\r\n"},
                            "7 8",
                            1,
                            false},
                    Teclado{
                        "ControlZAlone", {L"\x1a\r\n", L"9\r\n"}, "", 1, false},
                    Teclado{"TheConsoleFails", {L"5\r\n"}, "5\r\n", 2, true}),
    [](const testing::TestParamInfo<Teclado> &dado) {
      return std::string(dado.param.nome);
    });

} // namespace
