// The terminal decisions, with each standard stream a terminal, a pipe or
// a file: what each end received, byte for byte, and the exit status,
// against what the manual's rules give for that set-up.  The rules: a
// message starts a line of its own where output and messages are one
// terminal, by a newline on standard error before it when the cursor
// stands after a prompt, and on a terminal of its own needs none; a
// terminal echoes what is typed, on its own screen; the status is 2 after
// a refused word only when the input is no terminal.
//
// A terminal is one pseudo-terminal for every stream that is one, as a
// person's terminal is one device for all three.  Where two or three
// streams are terminals, the same set-up runs again with a terminal of
// its own for each, and where three are, with two of them on one
// terminal and the third on another: only then does each screen show
// which stream wrote what.  What is typed there is typed ahead, before
// the program starts, so that every screen is the same on every run.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "processo_posix.hpp"
#include "textos.hpp"

namespace {

using namespace teste::textos;

enum class Tipo { terminal, tubo, arquivo };
constexpr std::array<Tipo, 3> TIPOS = {Tipo::terminal, Tipo::tubo,
                                       Tipo::arquivo};
enum Fluxo { ENTRADA, SAIDA, ERROS };

// What the program writes, in order: output, or a message.  A message
// after a prompt finds the cursor after it, since lines typed ahead were
// echoed before it; one after the output ended its line finds it at the
// start of a line.
struct Parte {
  Fluxo fluxo;
  std::string texto;
  bool depois_de_pergunta = false;
};

struct Cenario {
  const char *nome;
  std::string entrada;
  bool ctrl_d; // at a terminal the input ends with Ctrl-D after it
  bool recusa; // some word is refused
  int status;  // when no word is refused
  std::vector<Parte> partes;
};

// A refused word at the first prompt, which the first read answers, and
// one at a later prompt, which a later read answers at a terminal and the
// same read as the first one elsewhere; and an input that ends early.
const std::vector<Cenario> &cenarios() {
  static const std::vector<Cenario> todos = {
      {"Refusals",
       "x\n2\nabc\n7 8\n",
       false,
       true,
       0,
       {{SAIDA, ABERTURA + PERGUNTA_TAMANHO},
        {ERROS, nao_inteiro(R"("x")"), true},
        {SAIDA, PERGUNTA_TAMANHO + pergunta(0)},
        {ERROS, nao_inteiro(R"("abc")"), true},
        {SAIDA, pergunta(0) + pergunta(1) + listagem({7, 8}) +
                    listagem({7, 8}) + FECHO}}},
      {"EarlyEnd",
       "2\n5\n",
       true,
       false,
       1,
       {{SAIDA, ABERTURA + PERGUNTA_TAMANHO + perguntas(2) + FIM_DA_LINHA},
        {ERROS, ACABOU}}},
  };
  return todos;
}

struct Montagem {
  std::size_t cenario;
  std::array<Tipo, 3> tipo; // of the input, the output and the errors
  // Which of the pseudo-terminals each stream that is a terminal is on.
  std::array<std::size_t, 3> terminal;
};

const char *nome(Tipo tipo) {
  switch (tipo) {
  case Tipo::terminal:
    return "Terminal";
  case Tipo::tubo:
    return "Pipe";
  case Tipo::arquivo:
    return "File";
  }
  return "?";
}

const char *nome(Fluxo fluxo) {
  switch (fluxo) {
  case ENTRADA:
    return "In";
  case SAIDA:
    return "Out";
  case ERROS:
    return "Err";
  }
  return "?";
}

// Where the streams that are terminals are on one, no more is said; where
// each is on its own, "ApartTerminals"; else which one is alone.
std::string nome_dos_terminais(const Montagem &m) {
  std::array<int, 3> quantos{};
  for (std::size_t f = 0; f < 3; ++f)
    if (m.tipo[f] == Tipo::terminal)
      ++quantos[m.terminal[f]];
  const int maior = std::max({quantos[0], quantos[1], quantos[2]});
  if (maior == quantos[0] + quantos[1] + quantos[2])
    return "";
  if (maior == 1)
    return "_ApartTerminals";
  for (const Fluxo f : {ENTRADA, SAIDA, ERROS})
    if (quantos[m.terminal[f]] == 1)
      return std::string("_") + nome(f) + "OnATerminalOfItsOwn";
  return "?";
}

std::string nome(const Montagem &m) {
  const Cenario &c = cenarios()[m.cenario];
  return std::string(c.nome) + "_In" + nome(m.tipo[0]) + "_Out" +
         nome(m.tipo[1]) + "_Err" + nome(m.tipo[2]) + nome_dos_terminais(m);
}

void PrintTo(const Montagem &m, std::ostream *os) { *os << nome(m); }

// What each end got: a screen per terminal (only the first is used when
// one terminal is shared), and the bytes of each pipe or file.
struct Desfecho {
  std::array<std::string, 3> tela;
  std::array<std::string, 3> recebido;
  int status = -1;
};

std::size_t terminal_de(const Montagem &m, Fluxo f) { return m.terminal[f]; }

// The rules of the manual, applied to the set-up.
Desfecho previsto(const Montagem &m) {
  const Cenario &c = cenarios()[m.cenario];
  const auto e_terminal = [&](Fluxo f) { return m.tipo[f] == Tipo::terminal; };
  Desfecho desfecho;
  const auto acrescenta = [&](Fluxo f, const std::string &texto) {
    if (e_terminal(f))
      desfecho.tela[terminal_de(m, f)] += com_crlf(texto);
    else
      desfecho.recebido[f] += texto;
  };
  // Typed ahead: echoed at once, before anything the program writes.
  if (e_terminal(ENTRADA))
    acrescenta(ENTRADA, c.entrada);
  const bool uma_tela = e_terminal(SAIDA) && e_terminal(ERROS) &&
                        terminal_de(m, SAIDA) == terminal_de(m, ERROS);
  for (const Parte &p : c.partes)
    acrescenta(p.fluxo,
               (p.depois_de_pergunta && uma_tela ? "\n" : "") + p.texto);
  desfecho.status = !c.recusa ? c.status : e_terminal(ENTRADA) ? 0 : 2;
  return desfecho;
}

// A descriptor closed when it goes.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int descritor) : fd(descritor) {
    if (fd < 0)
      throw std::runtime_error("descriptor: " + std::to_string(errno));
  }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  ~Fd() { fecha(); }
  void fecha() {
    if (fd >= 0)
      close(fd);
    fd = -1;
  }
};

// A file no one else can open, to read and write.
int arquivo_sem_nome() {
  const char *pasta = std::getenv("TMPDIR");
  std::string caminho =
      std::string(pasta != nullptr ? pasta : "/tmp") + "/bolhaXXXXXX";
  const int fd = mkstemp(caminho.data());
  if (fd >= 0) {
    unlink(caminho.c_str());
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return fd;
}

void envia_tudo(int fd, const std::string &texto) {
  if (write(fd, texto.data(), texto.size()) !=
      static_cast<ssize_t>(texto.size()))
    throw std::runtime_error("write: " + std::to_string(errno));
}

// From a pipe, to its end; from a file, all of it.
std::string le_tudo(int fd, Tipo tipo) {
  std::string texto;
  char bloco[4096];
  for (off_t onde = 0;;) {
    const ssize_t n = tipo == Tipo::arquivo
                          ? pread(fd, bloco, sizeof bloco, onde)
                          : read(fd, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw std::runtime_error("read: " + std::to_string(errno));
    if (n == 0)
      return texto;
    texto.append(bloco, static_cast<std::size_t>(n));
    onde += n;
  }
}

Desfecho roda(const Montagem &m) {
  const Cenario &c = cenarios()[m.cenario];
  std::array<teste::Terminal, 3> terminais;
  Desfecho desfecho;
  std::array<Fd, 3> do_programa; // its ends, that it gets as 0, 1 and 2
  std::array<Fd, 3> do_teste;    // the test's end of each pipe or file
  for (const Fluxo f : {ENTRADA, SAIDA, ERROS}) {
    if (m.tipo[f] == Tipo::terminal) {
      teste::Terminal &t = terminais[terminal_de(m, f)];
      do_programa[f].fd = dup(t.escravo);
      if (f == ENTRADA)
        desfecho.tela[terminal_de(m, f)] =
            teste::digita_antes(t.mestre, c.entrada + (c.ctrl_d ? "\x04" : ""));
    } else if (m.tipo[f] == Tipo::tubo) {
      int tubo[2];
      if (pipe(tubo) != 0)
        throw std::runtime_error("pipe");
      const bool le = f == ENTRADA;
      do_programa[f].fd = tubo[le ? 0 : 1];
      do_teste[f].fd = tubo[le ? 1 : 0];
      fcntl(do_teste[f].fd, F_SETFD, FD_CLOEXEC);
      if (le) { // all of the input, and its end
        envia_tudo(do_teste[f].fd, c.entrada);
        do_teste[f].fecha();
      }
    } else {
      do_teste[f].fd = arquivo_sem_nome();
      if (f == ENTRADA) {
        envia_tudo(do_teste[f].fd, c.entrada);
        if (lseek(do_teste[f].fd, 0, SEEK_SET) != 0)
          throw std::runtime_error("lseek");
      }
      do_programa[f].fd = dup(do_teste[f].fd);
    }
    if (do_programa[f].fd < 0)
      throw std::runtime_error("no descriptor for the program");
    fcntl(do_programa[f].fd, F_SETFD, FD_CLOEXEC);
  }
  const pid_t pid = teste::inicia(do_programa[ENTRADA].fd,
                                  do_programa[SAIDA].fd, do_programa[ERROS].fd);
  // From here on only the program holds its ends: the pipes and the
  // screens end when it does.
  for (auto &fd : do_programa)
    fd.fecha();
  for (auto &t : terminais)
    t.fecha_escravo();
  desfecho.status = teste::espera(pid);
  for (std::size_t i = 0; i < terminais.size(); ++i)
    desfecho.tela[i] += teste::tela_ate_o_fim(terminais[i].mestre);
  for (const Fluxo f : {SAIDA, ERROS})
    if (m.tipo[f] != Tipo::terminal)
      desfecho.recebido[f] = le_tudo(do_teste[f].fd, m.tipo[f]);
  return desfecho;
}

std::vector<Montagem> montagens() {
  std::vector<Montagem> todas;
  for (std::size_t c = 0; c < cenarios().size(); ++c)
    for (const Tipo e : TIPOS)
      for (const Tipo s : TIPOS)
        for (const Tipo r : TIPOS) {
          todas.push_back({c, {e, s, r}, {0, 0, 0}});
          const int quantos = (e == Tipo::terminal) + (s == Tipo::terminal) +
                              (r == Tipo::terminal);
          if (quantos >= 2)
            todas.push_back({c, {e, s, r}, {0, 1, 2}});
          if (quantos == 3)
            for (const std::array<std::size_t, 3> mistos :
                 {std::array<std::size_t, 3>{1, 0, 0},
                  std::array<std::size_t, 3>{0, 1, 0},
                  std::array<std::size_t, 3>{0, 0, 1}})
              todas.push_back({c, {e, s, r}, mistos});
        }
  return todas;
}

class Terminais : public testing::TestWithParam<Montagem> {};

TEST_P(Terminais, EachEndGetsWhatTheRulesSay) {
  const Montagem &m = GetParam();
  const Desfecho esperado = previsto(m);
  const Desfecho visto = roda(m);
  for (std::size_t i = 0; i < esperado.tela.size(); ++i)
    EXPECT_EQ(visto.tela[i], esperado.tela[i]) << "terminal " << i;
  EXPECT_EQ(visto.recebido[SAIDA], esperado.recebido[SAIDA])
      << "standard output";
  EXPECT_EQ(visto.recebido[ERROS], esperado.recebido[ERROS])
      << "standard error";
  EXPECT_EQ(visto.status, esperado.status);
}

// Under "Meios", with the other tests of terminals and pipes.
INSTANTIATE_TEST_SUITE_P(Meios, Terminais, testing::ValuesIn(montagens()),
                         [](const auto &caso) { return nome(caso.param); });

} // namespace
