// A conversation with the running program, as a person at a terminal or
// another program at the end of a pipe has it: each answer is sent only
// once its prompt has shown up.  Had a prompt stayed in a buffer, the wait
// for it would run out and the test would fail instead of hanging.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "processo.hpp"
#include "processo_posix.hpp"
#include "textos.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#ifdef __linux__
#include <sys/ptrace.h>
#include <sys/syscall.h>
#endif
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

constexpr auto PACIENCIA = 10s;

// Waits until `texto` appears in `visto` after `consumido`, calling
// `le(ms)` to take more of what the program wrote, for at most `ms` each.
// False if it does not appear in time; `consumido` then stays.
template <typename Le>
bool espera_em(const std::string &visto, std::size_t &consumido,
               std::string_view texto, Le le) {
  const auto prazo = Relogio::now() + PACIENCIA;
  for (;;) {
    const auto achado = visto.find(texto, consumido);
    if (achado != std::string::npos) {
      consumido = achado + texto.size();
      return true;
    }
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
        prazo - Relogio::now());
    if (resta.count() <= 0)
      return false;
    if (!le(static_cast<int>(resta.count())))
      return false; // the program is gone
  }
}

// The exit status of `pid`, or -1 if it has not ended in time; `drena`
// keeps reading its output meanwhile, so that it never blocks on a full
// pipe.  `pid` becomes -1 once the program is waited for.
template <typename Drena> int status_de(pid_t &pid, Drena drena) {
  const auto prazo = Relogio::now() + PACIENCIA;
  while (Relogio::now() < prazo) {
    int estado = 0;
    if (waitpid(pid, &estado, WNOHANG) == pid) {
      pid = -1;
      return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    drena();
  }
  return -1;
}

class Conversa {
public:
  virtual ~Conversa() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (leitura_ >= 0)
      close(leitura_);
    if (escrita_ >= 0 && escrita_ != leitura_)
      close(escrita_);
  }

  // Waits until `texto` appears in what the program wrote after the last
  // text waited for.  False if it does not appear in time.
  bool espera(std::string_view texto) {
    // The program gone ends the wait: EIO on a terminal.
    return espera_em(visto_, consumido_, texto,
                     [this](int ms) { return le_mais(ms) != Leu::acabou; });
  }

  void envia(std::string_view texto) const {
    // Answering late makes sure the program is already waiting for the
    // answer, where a non-blocking read has nothing to take yet.
    if (atrasa_respostas_)
      std::this_thread::sleep_for(50ms);
    ASSERT_EQ(write(escrita_, texto.data(), texto.size()),
              static_cast<ssize_t>(texto.size()));
  }

  // The exit status, or -1 if the program has not ended in time.
  int status() {
    return status_de(pid_, [this] { (void)le_mais(20); });
  }

  // Everything the program wrote, once it has ended and its output has
  // been read to the end.
  const std::string &transcricao_completa() {
    const auto prazo = Relogio::now() + PACIENCIA;
    while (Relogio::now() < prazo && le_mais(100) != Leu::acabou) {
    }
    return visto_;
  }

  const std::string &transcricao() const { return visto_; }

protected:
  // What the screen showed before the program started.
  void ja_na_tela(const std::string &texto) { visto_ += texto; }

  // A new pseudo-terminal, whose master this conversation reads and
  // writes; the name of its slave, or nullptr if none could be had.
  const char *abre_terminal() {
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    if (mestre < 0 || grantpt(mestre) != 0 || unlockpt(mestre) != 0)
      return nullptr;
    fcntl(mestre, F_SETFD, FD_CLOEXEC);
    leitura_ = escrita_ = mestre;
    return ptsname(mestre);
  }

  // The program in a session of its own, with the terminal `escravo` as
  // its controlling terminal and all three standard streams.
  void inicia_no_terminal(const char *escravo) {
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, escravo, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&acoes, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&acoes, STDIN_FILENO, STDERR_FILENO);
    pid_ = teste::inicia(acoes, true);
    posix_spawn_file_actions_destroy(&acoes);
  }

  bool atrasa_respostas_ = false;
  pid_t pid_ = -1;
  int leitura_ = -1; // what the program writes
  int escrita_ = -1; // what the program reads

private:
  enum class Leu { algo, nada, acabou };

  // Waits up to `ms` for the program's output and keeps what came.  `acabou`
  // once the output has ended (EIO on a terminal) or cannot be read.
  Leu le_mais(int ms) {
    pollfd p{leitura_, POLLIN, 0};
    const int r = poll(&p, 1, ms);
    if (r == 0 || (r < 0 && errno == EINTR))
      return Leu::nada;
    if (r < 0)
      return Leu::acabou;
    char bloco[4096];
    const ssize_t n = read(leitura_, bloco, sizeof bloco);
    if (n <= 0)
      return Leu::acabou;
    visto_.append(bloco, static_cast<std::size_t>(n));
    return Leu::algo;
  }

  std::string visto_;
  std::size_t consumido_ = 0;
};

// The program on a pseudo-terminal, as in an interactive session.  Keys
// in `digitado_antes` were pressed before the program started: their echo
// is on the screen before anything it writes, and they wait in the
// terminal for its reads.  Without `por_linha` the terminal hands a read
// whatever has been typed, all the lines typed ahead at once, as `stty
// -icanon -echoctl` leaves it (with ECHOCTL, Enter would echo as ^J).
class ConversaTerminal : public Conversa {
public:
  explicit ConversaTerminal(std::string_view digitado_antes = {},
                            bool por_linha = true) {
    const char *escravo = abre_terminal();
    if (escravo == nullptr)
      return;
    const int mestre = leitura_;
    // Held open until the program has its own, so that the mode stays.
    const int aqui = open(escravo, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modo{};
    if (aqui < 0 || tcgetattr(aqui, &modo) != 0)
      return;
    if (!por_linha) {
      modo.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHOCTL);
      modo.c_cc[VMIN] = 1;
      modo.c_cc[VTIME] = 0;
      if (tcsetattr(aqui, TCSANOW, &modo) != 0)
        return;
    }
    if (!digitado_antes.empty())
      ja_na_tela(teste::digita_antes(mestre, digitado_antes));
    inicia_no_terminal(escravo);
    close(aqui);
  }
};

// The program between two pipes; its errors go down the output pipe so
// their order with the dialogue can be seen.  With `nao_bloqueantes` the
// program's ends of the pipes are in non-blocking mode, as some callers
// hand them over: reads and writes then say "try again" instead of
// waiting.
class ConversaPipes : public Conversa {
public:
  explicit ConversaPipes(bool nao_bloqueantes) {
    // Answering a program that has already gone must fail the test, not
    // kill it.
    signal(SIGPIPE, SIG_IGN);
    int para_programa[2];
    int do_programa[2];
    if (pipe(para_programa) != 0 || pipe(do_programa) != 0)
      return;
    // The program gets its ends as 0, 1 and 2 alone.
    for (int fd :
         {para_programa[0], para_programa[1], do_programa[0], do_programa[1]})
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (nao_bloqueantes)
      for (int fd : {para_programa[0], do_programa[1]})
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    atrasa_respostas_ = nao_bloqueantes;
    pid_ = teste::inicia(para_programa[0], do_programa[1], do_programa[1]);
    close(para_programa[0]);
    close(do_programa[1]);
    escrita_ = para_programa[1];
    leitura_ = do_programa[0];
  }

  void fecha_entrada() {
    close(escrita_);
    escrita_ = -1;
  }
};

enum class Meio { terminal, pipes, pipes_nao_bloqueantes };

const char *nome(Meio meio) {
  switch (meio) {
  case Meio::terminal:
    return "Terminal";
  case Meio::pipes:
    return "Pipes";
  case Meio::pipes_nao_bloqueantes:
    return "NonBlockingPipes";
  }
  return "?";
}

void PrintTo(Meio meio, std::ostream *os) { *os << nome(meio); }

std::unique_ptr<Conversa> abre(Meio meio) {
  if (meio == Meio::terminal)
    return std::make_unique<ConversaTerminal>();
  return std::make_unique<ConversaPipes>(meio == Meio::pipes_nao_bloqueantes);
}

class Conversas : public testing::TestWithParam<Meio> {};

TEST_P(Conversas, EachPromptShowsBeforeItsAnswerIsSent) {
  auto c = abre(GetParam());
  ASSERT_TRUE(c->espera("(ordenacao de bolhas)")) << c->transcricao();
  ASSERT_TRUE(c->espera("(maximo 10000): ")) << c->transcricao();
  c->envia("3\n");
  ASSERT_TRUE(c->espera("Elemento 0: ")) << c->transcricao();
  c->envia("3\n");
  ASSERT_TRUE(c->espera("Elemento 1: ")) << c->transcricao();
  c->envia("um\n");
  ASSERT_TRUE(c->espera(R"(Entrada invalida: "um" nao e um numero inteiro.)"))
      << c->transcricao();
  ASSERT_TRUE(c->espera("Elemento 1: ")) << c->transcricao();
  c->envia("1\n");
  ASSERT_TRUE(c->espera("Elemento 2: ")) << c->transcricao();
  c->envia("2\n");
  ASSERT_TRUE(c->espera("Elementos do array: 3 1 2 ")) << c->transcricao();
  ASSERT_TRUE(c->espera("Elementos do array: 1 2 3 ")) << c->transcricao();
  // A person at a terminal saw the message and answered again; a program
  // at a pipe learns from the status that a word was refused.
  EXPECT_EQ(c->status(), GetParam() == Meio::terminal ? 0 : 2)
      << c->transcricao();
}

TEST_P(Conversas, AnswersAlreadyTypedAreTakenWithoutWaiting) {
  auto c = abre(GetParam());
  ASSERT_TRUE(c->espera("(maximo 10000): ")) << c->transcricao();
  c->envia("2 20 10\n");
  ASSERT_TRUE(c->espera("Elemento 0: ")) << c->transcricao();
  ASSERT_TRUE(c->espera("Elemento 1: ")) << c->transcricao();
  ASSERT_TRUE(c->espera("Elementos do array: 10 20 ")) << c->transcricao();
  EXPECT_EQ(c->status(), 0) << c->transcricao();
}

TEST_P(Conversas, EndOfInputAtAPromptFails) {
  auto c = abre(GetParam());
  ASSERT_TRUE(c->espera("(maximo 10000): ")) << c->transcricao();
  c->envia("2\n");
  ASSERT_TRUE(c->espera("Elemento 0: ")) << c->transcricao();
  if (GetParam() == Meio::terminal)
    c->envia("\x04"); // the terminal's end-of-file key, at the line start
  else
    static_cast<ConversaPipes &>(*c).fecha_entrada();
  ASSERT_TRUE(
      c->espera("Erro: a entrada terminou antes de todos os numeros serem "
                "lidos."))
      << c->transcricao();
  EXPECT_EQ(c->status(), 1) << c->transcricao();
  EXPECT_EQ(c->transcricao().find("Elementos do array"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Meios, Conversas,
                         testing::Values(Meio::terminal, Meio::pipes,
                                         Meio::pipes_nao_bloqueantes),
                         [](const auto &caso) { return nome(caso.param); });

// At a terminal, a message starts on a line of its own, also after a
// prompt that words typed ahead answered, where no Enter was echoed.
TEST(ConversaNoTerminal, AMessageNeverContinuesAPromptsLine) {
  using namespace teste::textos;
  ConversaTerminal c;
  ASSERT_TRUE(c.espera("(maximo 10000): ")) << c.transcricao();
  c.envia("2\n");
  ASSERT_TRUE(c.espera("Elemento 0: ")) << c.transcricao();
  c.envia("x 5 y 6\n");
  EXPECT_EQ(c.status(), 0) << c.transcricao();
  // What the screen shows: the program's lines and the terminal's echo.
  const std::string tela = ABERTURA + PERGUNTA_TAMANHO + "2\n" + pergunta(0) +
                           "x 5 y 6\n" + nao_inteiro(R"("x")") + pergunta(0) +
                           pergunta(1) + "\n" + nao_inteiro(R"("y")") +
                           pergunta(1) + listagem({5, 6}) + listagem({5, 6}) +
                           FECHO;
  EXPECT_EQ(c.transcricao_completa(), com_crlf(tela));
}

#ifdef __linux__
// The program held between two of its system calls, through ptrace(2),
// so that a key can be pressed exactly when a given write has ended.
class Retido {
public:
  // Holds the running program `pid`; false where the system lets no test
  // trace another (under an emulator's system calls, for one).
  bool segura(pid_t pid) {
    // The options go where ptrace(2) takes a pointer.
    void *const opcoes = reinterpret_cast<void *>(
        static_cast<std::uintptr_t>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    if (ptrace(PTRACE_SEIZE, pid, nullptr, opcoes) != 0)
      return false;
    pid_ = pid;
    return ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) == 0 && para();
  }

  // Lets the program run one system call at a time until its writes on
  // standard output have put out `bytes` bytes, and holds it there.
  // False if it ends or fails first.
  bool ate_escrever(std::size_t bytes) {
    std::size_t escritos = 0;
    bool escrevendo = false;
    while (escritos < bytes) {
      if (ptrace(PTRACE_SYSCALL, pid_, nullptr, sinal_) != 0 || !para())
        return false;
      if (!em_chamada_)
        continue;
      __ptrace_syscall_info info{};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) <= 0)
        return false;
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY)
        escrevendo =
            info.entry.nr == SYS_write && info.entry.args[0] == STDOUT_FILENO;
      else if (info.op == PTRACE_SYSCALL_INFO_EXIT && escrevendo &&
               info.exit.rval > 0)
        escritos += static_cast<std::size_t>(info.exit.rval);
    }
    return true;
  }

  // The program runs on, untraced.
  void solta() {
    if (pid_ > 0)
      (void)ptrace(PTRACE_DETACH, pid_, nullptr, sinal_);
    pid_ = -1;
  }

  ~Retido() { solta(); }

private:
  // Waits for the next stop, and keeps a signal that stopped the program
  // for it to receive when it goes on.
  bool para() {
    int estado = 0;
    if (waitpid(pid_, &estado, 0) != pid_ || !WIFSTOPPED(estado))
      return false;
    const int sinal = WSTOPSIG(estado);
    em_chamada_ = sinal == (SIGTRAP | 0x80);
    const bool evento = (estado >> 16) != 0; // PTRACE_EVENT_STOP
    sinal_ = em_chamada_ || evento ? 0 : sinal;
    return true;
  }

  pid_t pid_ = -1;
  bool em_chamada_ = false;
  long sinal_ = 0;
};

// The program on a pseudo-terminal as ConversaTerminal has it, held by
// the test before its first prompt goes out: the terminal's output is
// stopped (Ctrl-S) until the program is held.
class ConversaRetida : public Conversa {
public:
  ConversaRetida() {
    const char *escravo = abre_terminal();
    if (escravo == nullptr)
      return;
    const int mestre = leitura_;
    const int aqui = open(escravo, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (aqui < 0 || write(mestre, "\x13", 1) != 1)
      return;
    inicia_no_terminal(escravo);
    close(aqui);
    retida_ = retido_.segura(pid_);
    (void)!write(mestre, "\x11", 1); // Ctrl-Q: the output goes on
  }

  bool retida() const { return retida_; }
  bool ate_escrever(std::size_t bytes) { return retido_.ate_escrever(bytes); }
  void solta() { retido_.solta(); }

private:
  Retido retido_;
  bool retida_ = false;
};

// Whether a line is typed ahead is asked before the prompt goes out: an
// answer typed the moment the prompt is on the screen, before the
// program makes another system call, is echoed after the prompt, its
// Enter ends that line, and the refusal needs no newline before it.
// Asked after the prompt, that answer would be there already, and be
// taken for a line typed ahead.
TEST(ConversaNoTerminal, AnAnswerTypedTheMomentThePromptIsOutIsNotTypedAhead) {
  using namespace teste::textos;
  ConversaRetida c;
  if (!c.retida())
    GTEST_SKIP() << "this system lets no test trace a program";
  ASSERT_TRUE(c.ate_escrever((ABERTURA + PERGUNTA_TAMANHO).size()));
  ASSERT_TRUE(c.espera(PERGUNTA_TAMANHO)) << c.transcricao();
  c.envia("abc\n");
  // Echoed: the line is in the terminal's queue.
  ASSERT_TRUE(c.espera("abc\r\n")) << c.transcricao();
  c.solta();
  ASSERT_TRUE(c.espera(PERGUNTA_TAMANHO)) << c.transcricao();
  c.envia("1\n");
  ASSERT_TRUE(c.espera(pergunta(0))) << c.transcricao();
  c.envia("7\n");
  EXPECT_EQ(c.status(), 0) << c.transcricao();
  const std::string tela = ABERTURA + PERGUNTA_TAMANHO + "abc\n" +
                           nao_inteiro(R"("abc")") + PERGUNTA_TAMANHO + "1\n" +
                           pergunta(0) + "7\n" + listagem({7}) + listagem({7}) +
                           FECHO;
  EXPECT_EQ(c.transcricao_completa(), com_crlf(tela));
}
#endif

// Lines typed ahead, before the program reads: the terminal echoed them
// at once, so the prompts their words answer come after the echo, with no
// Enter echoed after them, and a message still starts a line of its own.
// Once those lines are used up, a line typed in answer to a prompt is
// echoed after it and its Enter ends the line: no blank line is added.
// The same screen whether the terminal hands each read one line (as it
// does by default) or all the lines typed ahead at once.
class DigitadoAntes : public testing::TestWithParam<bool> {};

TEST_P(DigitadoAntes, AMessageAfterLinesTypedAheadStartsItsOwnLine) {
  using namespace teste::textos;
  const std::string adiantado = "x\n3\nabc\n7 x\n8\n";
  ConversaTerminal c(adiantado, GetParam());
  ASSERT_TRUE(c.espera(pergunta(2))) << c.transcricao();
  c.envia("y 9\n");
  EXPECT_EQ(c.status(), 0) << c.transcricao();
  const std::string tela =
      adiantado + ABERTURA + PERGUNTA_TAMANHO + "\n" + nao_inteiro(R"("x")") +
      PERGUNTA_TAMANHO + pergunta(0) + "\n" + nao_inteiro(R"("abc")") +
      pergunta(0) + pergunta(1) + "\n" + nao_inteiro(R"("x")") + pergunta(1) +
      pergunta(2) + "y 9\n" + nao_inteiro(R"("y")") + pergunta(2) +
      listagem({7, 8, 9}) + listagem({7, 8, 9}) + FECHO;
  EXPECT_EQ(c.transcricao_completa(), com_crlf(tela));
}

// Under "Meios", with the other tests of terminals and pipes.
INSTANTIATE_TEST_SUITE_P(Meios, DigitadoAntes, testing::Bool(),
                         [](const auto &caso) {
                           return caso.param ? "LineMode" : "CharacterMode";
                         });

// The program with its three standard streams on pseudo-terminals, as
// `terminal` places them (streams with one number are on one terminal),
// and each screen read apart.  Each answer is typed once its prompt has
// shown up, at the input's terminal, which echoes it there.
class ConversaEmTerminais {
public:
  explicit ConversaEmTerminais(std::array<std::size_t, 3> terminal)
      : terminal_(terminal) {
    pid_ = teste::inicia(t_[terminal[0]].escravo, t_[terminal[1]].escravo,
                         t_[terminal[2]].escravo);
    for (auto &t : t_)
      t.fecha_escravo();
  }
  ConversaEmTerminais(const ConversaEmTerminais &) = delete;
  ConversaEmTerminais &operator=(const ConversaEmTerminais &) = delete;
  ~ConversaEmTerminais() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Waits until the output's screen shows `texto` after what was waited
  // for there before.  False if it does not in time.
  bool espera_na_saida(std::string_view texto) {
    return espera_em(telas_[terminal_[1]], consumido_, texto, [this](int ms) {
      le_telas(ms);
      return true;
    });
  }

  void digita(std::string_view texto) const {
    ASSERT_EQ(write(t_[terminal_[0]].mestre, texto.data(), texto.size()),
              static_cast<ssize_t>(texto.size()));
  }

  // The exit status, or -1 if the program has not ended in time.
  int status() {
    return status_de(pid_, [this] { le_telas(20); });
  }

  // Every screen, once the program has ended, to its end.
  const std::array<std::string, 3> &telas() {
    for (std::size_t i = 0; i < t_.size(); ++i)
      telas_[i] += teste::tela_ate_o_fim(t_[i].mestre);
    return telas_;
  }

  const std::string &tela_da_saida() const { return telas_[terminal_[1]]; }

private:
  // What the screens have, waiting up to `ms` for any.
  void le_telas(int ms) {
    std::array<pollfd, 3> p{};
    for (std::size_t i = 0; i < p.size(); ++i)
      p[i] = {t_[i].mestre, POLLIN, 0};
    if (poll(p.data(), p.size(), ms) <= 0)
      return;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if ((p[i].revents & POLLIN) == 0)
        continue;
      char bloco[4096];
      const ssize_t n = read(t_[i].mestre, bloco, sizeof bloco);
      if (n > 0)
        telas_[i].append(bloco, static_cast<std::size_t>(n));
    }
  }

  std::array<std::size_t, 3> terminal_;
  std::array<teste::Terminal, 3> t_;
  std::array<std::string, 3> telas_;
  std::size_t consumido_ = 0;
  pid_t pid_ = -1;
};

struct Disposicao {
  const char *nome;
  std::array<std::size_t, 3> terminal; // of the input, output and errors
};

void PrintTo(const Disposicao &d, std::ostream *os) { *os << d.nome; }

class TerminaisNaConversa : public testing::TestWithParam<Disposicao> {};

// The echo of an answer typed after its prompt ends the prompt's line
// only on the output's own terminal; a message needs a line of its own
// only there, where the prompt left the line open.  Elsewhere the echo
// and the message are each at the start of a line of their screen.
TEST_P(TerminaisNaConversa, AMessageStartsALineOfItsOwnOnEveryScreen) {
  using namespace teste::textos;
  const Disposicao &d = GetParam();
  const std::array<std::size_t, 3> &terminal = d.terminal;
  ConversaEmTerminais c(terminal);
  ASSERT_TRUE(c.espera_na_saida(PERGUNTA_TAMANHO)) << c.tela_da_saida();
  c.digita("abc\n");
  ASSERT_TRUE(c.espera_na_saida(PERGUNTA_TAMANHO)) << c.tela_da_saida();
  c.digita("1\n");
  ASSERT_TRUE(c.espera_na_saida(pergunta(0))) << c.tela_da_saida();
  c.digita("7\n");
  EXPECT_EQ(c.status(), 0) << c.tela_da_saida();

  // What each stream puts on its screen, in the order it comes.
  std::array<std::string, 3> esperadas;
  const auto mostra = [&](std::size_t fluxo, const std::string &texto) {
    esperadas[terminal[fluxo]] += com_crlf(texto);
  };
  const bool linha_aberta = terminal[0] != terminal[1];
  const bool na_tela_da_saida = terminal[2] == terminal[1];
  mostra(1, ABERTURA + PERGUNTA_TAMANHO);
  mostra(0, "abc\n");
  mostra(2, (linha_aberta && na_tela_da_saida ? "\n" : "") +
                nao_inteiro(R"("abc")"));
  mostra(1, PERGUNTA_TAMANHO);
  mostra(0, "1\n");
  mostra(1, pergunta(0));
  mostra(0, "7\n");
  mostra(1, listagem({7}) + listagem({7}) + FECHO);
  const std::array<std::string, 3> &vistas = c.telas();
  for (std::size_t i = 0; i < vistas.size(); ++i)
    EXPECT_EQ(vistas[i], esperadas[i]) << "terminal " << i;
}

// Under "Meios", with the other tests of terminals and pipes.
INSTANTIATE_TEST_SUITE_P(
    Meios, TerminaisNaConversa,
    testing::Values(Disposicao{"OneTerminal", {0, 0, 0}},
                    Disposicao{"InputOnATerminalOfItsOwn", {1, 0, 0}},
                    Disposicao{"OutputOnATerminalOfItsOwn", {0, 1, 0}},
                    Disposicao{"ErrorsOnATerminalOfItsOwn", {0, 0, 1}},
                    Disposicao{"ApartTerminals", {0, 1, 2}}),
    [](const auto &caso) { return caso.param.nome; });

// A whole input at once, and far more output than a pipe holds, so the
// program must wait for its reader while it writes.
class ConversasEmLote : public testing::TestWithParam<Meio> {};

TEST_P(ConversasEmLote, BulkInputAndOutputOutgrowThePipes) {
  using namespace teste::textos;
  auto c = abre(GetParam());
  std::string entrada = "5000\n";
  std::vector<std::int64_t> lidos;
  for (int i = 5000; i > 0; --i) {
    lidos.push_back(-2147483647 + i); // the longest numbers there are
    entrada += std::to_string(lidos.back()) + "\n";
  }
  std::vector<std::int64_t> ordenados(lidos.rbegin(), lidos.rend());
  c->envia(entrada);
  // Not reading for a while lets the output pipe fill up while the
  // program is still writing.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(c->status(), 0);
  // Whole, byte for byte: a write that lost or repeated part of a buffer
  // would show only here.
  const std::string esperada =
      completa(PERGUNTA_TAMANHO + perguntas(5000), lidos, ordenados);
  const std::string &vista = c->transcricao_completa();
  ASSERT_EQ(vista.size(), esperada.size());
  const auto diferenca =
      std::mismatch(vista.begin(), vista.end(), esperada.begin());
  EXPECT_TRUE(diferenca.first == vista.end())
      << "differs from byte " << (diferenca.first - vista.begin());
}

// A terminal's input queue holds a few kilobytes, too few for this.
INSTANTIATE_TEST_SUITE_P(Pipes, ConversasEmLote,
                         testing::Values(Meio::pipes,
                                         Meio::pipes_nao_bloqueantes),
                         [](const auto &caso) { return nome(caso.param); });

} // namespace
