// The program on descriptors a shell or a service can give it beyond
// files: a FIFO that is also its output or its error (refused, as a file
// would be), one socket as input and output (a service's connection: the
// whole dialogue), /dev/null as both (an early end, not a refusal), and a
// non-blocking input that has nothing for a second (waited for, not spun
// on), an output whose reader has gone (the end of a filter), and a
// standard descriptor closed before the start.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "processo.hpp"
#include "processo_posix.hpp"
#include "textos.hpp"

namespace {

using namespace teste::textos;

const std::string ENTRADA = "3\n3 1 2\n";
const std::string DIALOGO =
    completa(PERGUNTA_TAMANHO + perguntas(3), {3, 1, 2}, {1, 2, 3});
const std::string MESMO_ARQUIVO =
    "Erro: a entrada e a saida sao o mesmo arquivo.\n";

// A descriptor closed when it goes.
struct Fd {
  int fd;
  explicit Fd(int descritor) : fd(descritor) {
    if (fd < 0)
      throw std::runtime_error("open: " + std::to_string(errno));
  }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  ~Fd() { close(fd); }
};

// A scratch folder, removed with what is in it.
struct Pasta {
  std::string caminho = [] {
    const char *tmp = std::getenv("TMPDIR");
    std::string p = std::string(tmp != nullptr ? tmp : "/tmp") + "/bolhaXXXXXX";
    if (mkdtemp(p.data()) == nullptr)
      throw std::runtime_error("mkdtemp");
    return p;
  }();
  std::vector<std::string> dentro;
  std::string arquivo(const std::string &nome) {
    dentro.push_back(caminho + "/" + nome);
    return dentro.back();
  }
  ~Pasta() {
    for (const auto &a : dentro)
      unlink(a.c_str());
    rmdir(caminho.c_str());
  }
};

struct Desfecho {
  int status = -1;        // exit status, or -1
  double segundos_de_cpu; // user and system time of the program
};

// Starts the program on descriptors 0, 1 and 2, runs `enquanto` while it
// runs, and waits for it.
template <class Enquanto>
Desfecho roda(int entrada, int saida, int erros, Enquanto enquanto) {
  const pid_t pid = teste::inicia(entrada, saida, erros);
  enquanto();
  Desfecho desfecho;
  desfecho.status = teste::espera(pid, &desfecho.segundos_de_cpu);
  return desfecho;
}

Desfecho roda(int entrada, int saida, int erros) {
  return roda(entrada, saida, erros, [] {});
}

void envia_tudo(int fd, const std::string &texto) {
  for (std::size_t feito = 0; feito < texto.size();) {
    const ssize_t n = write(fd, texto.data() + feito, texto.size() - feito);
    if (n <= 0)
      throw std::runtime_error("write");
    feito += static_cast<std::size_t>(n);
  }
}

// All a descriptor gives until its end (or, non-blocking, until it has
// nothing more).
std::string le_tudo(int fd) {
  std::string texto;
  char bloco[4096];
  ssize_t n;
  while ((n = read(fd, bloco, sizeof bloco)) > 0)
    texto.append(bloco, static_cast<std::size_t>(n));
  return texto;
}

std::string conteudo(const std::string &caminho) {
  const Fd fd(open(caminho.c_str(), O_RDONLY | O_CLOEXEC));
  return le_tudo(fd.fd);
}

// A FIFO that holds the input and is also the output or the error: the
// program would read back its own prompts.  What the FIFO holds afterwards
// is the input, untouched and unread.
TEST(Descritores, AFifoThatIsAlsoOutputOrErrorIsRefused) {
  for (const bool como_erros : {false, true}) {
    SCOPED_TRACE(como_erros ? "FIFO as standard error"
                            : "FIFO as standard output");
    Pasta pasta;
    const std::string fifo = pasta.arquivo("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string outro = pasta.arquivo("outro");
    // Read and write, as `<> fifo` opens it: the open does not wait.
    const Fd canal(open(fifo.c_str(), O_RDWR | O_CLOEXEC));
    envia_tudo(canal.fd, ENTRADA);
    const Fd arquivo(open(outro.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    const Desfecho desfecho = como_erros ? roda(canal.fd, arquivo.fd, canal.fd)
                                         : roda(canal.fd, canal.fd, arquivo.fd);
    EXPECT_EQ(desfecho.status, 1);
    EXPECT_EQ(conteudo(outro), como_erros ? "" : MESMO_ARQUIVO);
    ASSERT_EQ(fcntl(canal.fd, F_SETFL, O_NONBLOCK), 0);
    EXPECT_EQ(le_tudo(canal.fd), ENTRADA);
  }
}

// Standard error open for reading only, on the input's own file or pipe
// (`2< f`, `2<&0`): nothing written there could come back, and nothing
// can be written there at all.  The dialogue runs whole.
TEST(Descritores, AReadOnlyStandardErrorOnTheInputIsNotAFeed) {
  Pasta pasta;
  const std::string saida = pasta.arquivo("saida");
  const Fd arquivo(
      open(saida.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  {
    SCOPED_TRACE("2< f");
    const std::string f = pasta.arquivo("f");
    {
      const Fd escrito(open(f.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
      envia_tudo(escrito.fd, ENTRADA);
    }
    const Fd entrada(open(f.c_str(), O_RDONLY | O_CLOEXEC));
    const Fd erros(open(f.c_str(), O_RDONLY | O_CLOEXEC));
    const Desfecho desfecho = roda(entrada.fd, arquivo.fd, erros.fd);
    EXPECT_EQ(desfecho.status, 0);
    EXPECT_EQ(conteudo(saida), DIALOGO);
    EXPECT_EQ(conteudo(f), ENTRADA);
  }
  {
    SCOPED_TRACE("a pipe, 2<&0");
    ASSERT_EQ(ftruncate(arquivo.fd, 0), 0);
    int tubo[2];
    ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
    const Fd leitura(tubo[0]);
    Fd escrita(tubo[1]);
    const Desfecho desfecho = roda(leitura.fd, arquivo.fd, leitura.fd, [&] {
      envia_tudo(escrita.fd, ENTRADA);
      close(escrita.fd);
      escrita.fd = -1;
    });
    EXPECT_EQ(desfecho.status, 0);
    EXPECT_EQ(conteudo(saida), DIALOGO);
  }
}

// A disk is one input under every node that names it: a loop device read
// through one node and written through another (or the same) would be
// overwritten with the dialogue.  Needs root and losetup(8) to make one.
TEST(Descritores, ADiskThatIsAlsoOutputIsRefusedTouchingNothing) {
  if (geteuid() != 0 || std::system("command -v losetup >/dev/null") != 0)
    GTEST_SKIP() << "making a loop device needs root and losetup";
  Pasta pasta;
  const std::string imagem = pasta.arquivo("disco");
  std::string disco_inteiro = ENTRADA;
  disco_inteiro.resize(std::size_t{64} * 1024, ' ');
  {
    const Fd f(open(imagem.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    envia_tudo(f.fd, disco_inteiro);
  }
  const std::string lista = pasta.arquivo("loop");
  if (std::system(
          ("losetup -f --show " + imagem + " >" + lista + " 2>/dev/null")
              .c_str()) != 0)
    GTEST_SKIP() << "no loop device to be had here";
  std::string loop = conteudo(lista);
  loop.erase(loop.find_last_not_of('\n') + 1);
  struct Solta {
    std::string no;
    ~Solta() { (void)!std::system(("losetup -d " + no).c_str()); }
  } solta{loop};
  // A second node of the same disk, as a udev alias would be.
  struct stat s {};
  ASSERT_EQ(stat(loop.c_str(), &s), 0);
  ASSERT_TRUE(S_ISBLK(s.st_mode));
  const std::string alias = pasta.arquivo("alias");
  ASSERT_EQ(mknod(alias.c_str(), S_IFBLK | 0600, s.st_rdev), 0);

  const std::string erros = pasta.arquivo("erros");
  const Fd arquivo(
      open(erros.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  for (const std::string &saida : {loop, alias}) {
    SCOPED_TRACE("output through " + saida);
    ASSERT_EQ(ftruncate(arquivo.fd, 0), 0);
    const Fd entrada(open(loop.c_str(), O_RDONLY | O_CLOEXEC));
    const Fd escrita(open(saida.c_str(), O_WRONLY | O_CLOEXEC));
    const Desfecho desfecho = roda(entrada.fd, escrita.fd, arquivo.fd);
    EXPECT_EQ(desfecho.status, 1);
    EXPECT_EQ(conteudo(erros), MESMO_ARQUIVO);
    EXPECT_EQ(conteudo(loop), disco_inteiro) << "the disk was written";
  }
}

// A network service runs a program with one socket as standard input and
// standard output: that is a conversation, not a loop.
TEST(Descritores, OneSocketAsInputAndOutputGetsTheWholeDialogue) {
  int par[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par), 0);
  const Fd nosso(par[0]);
  Fd dele(par[1]);
  Pasta pasta;
  const std::string erros = pasta.arquivo("erros");
  const Fd arquivo(open(erros.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  std::string ouvido;
  const Desfecho desfecho = roda(dele.fd, dele.fd, arquivo.fd, [&] {
    close(dele.fd); // the program holds the only other end now
    dele.fd = -1;
    envia_tudo(nosso.fd, ENTRADA);
    shutdown(nosso.fd, SHUT_WR);
    ouvido = le_tudo(nosso.fd);
  });
  EXPECT_EQ(ouvido, DIALOGO);
  EXPECT_EQ(conteudo(erros), "");
  EXPECT_EQ(desfecho.status, 0);
}

// /dev/null as input and output is one file, but a device: nothing to
// read, and what is written goes nowhere.  An early end, not a refusal.
TEST(Descritores, DevNullAsInputAndOutputIsAnEarlyEnd) {
  const Fd nulo(open("/dev/null", O_RDWR | O_CLOEXEC));
  Pasta pasta;
  const std::string erros = pasta.arquivo("erros");
  const Fd arquivo(open(erros.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  const Desfecho desfecho = roda(nulo.fd, nulo.fd, arquivo.fd);
  EXPECT_EQ(conteudo(erros), ACABOU);
  EXPECT_EQ(desfecho.status, 1);
}

// Standard input inherited in non-blocking mode, with nothing in it for a
// second: the program waits for it without spinning.  Its CPU time, not
// the wall time, is what tells.
TEST(Descritores, ANonBlockingInputWithNothingYetIsWaitedForNotSpunOn) {
  int tubo[2];
  ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
  const Fd leitura(tubo[0]);
  Fd escrita(tubo[1]);
  ASSERT_EQ(fcntl(leitura.fd, F_SETFL, O_NONBLOCK), 0);
  const Fd nulo(open("/dev/null", O_WRONLY | O_CLOEXEC));
  const Desfecho desfecho = roda(leitura.fd, nulo.fd, nulo.fd, [&] {
    sleep(1);
    envia_tudo(escrita.fd, "1 5\n");
    close(escrita.fd);
    escrita.fd = -1;
  });
  EXPECT_EQ(desfecho.status, 0);
  EXPECT_LT(desfecho.segundos_de_cpu, 0.1);
}

// The program's exit status as a shell reports it ($?: 128 and the signal
// for a program a signal killed), run by `sh -c` with the given
// descriptors as 0, 1 and 2 and SIGPIPE at its default, as a terminal's
// shell has it; `enquanto` runs while it runs.
template <class Enquanto>
int status_no_shell(int entrada, int saida, int erros, Enquanto enquanto) {
  Pasta pasta;
  const std::string arquivo = pasta.arquivo("status");
  const Fd status(open(arquivo.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  std::vector<std::string> comando = {"sh", "-c", "\"$@\"; echo $? >&3", "sh"};
  for (std::string &palavra : teste::comando_do_programa())
    comando.push_back(std::move(palavra));
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, entrada, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, saida, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, erros, STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, status.fd, 3);
  pid_t pid = -1;
  try {
    pid = teste::inicia_comando(std::move(comando), acoes);
  } catch (...) {
    posix_spawn_file_actions_destroy(&acoes);
    throw;
  }
  posix_spawn_file_actions_destroy(&acoes);
  enquanto();
  if (teste::espera(pid) != 0)
    throw std::runtime_error("sh failed");
  return std::stoi(conteudo(arquivo));
}

// A reader that goes before the program has written everything (`bolha <
// f | head -n 1`) ends the run as it ends any filter's: the next write
// kills the program with SIGPIPE, 141 in the shell, and no message is
// written.  The reader's end is closed with nothing to wait on: before
// the program starts, or after the first bytes of an output far larger
// than a pipe holds, so that the program must write again after it.
// Under Node, which ignores SIGPIPE for itself and so for the program,
// the write fails instead: the message and status 1.
TEST(Descritores, AReaderThatHasGoneEndsTheRunBySigpipe) {
  std::string muitos = "10000\n";
  for (int i = 0; i < 10000; ++i)
    muitos += std::to_string(i * 7919 % 10007 - 5000) + "\n";
  const struct {
    const char *nome;
    std::string entrada;
    bool le_antes; // the reader takes the output's first bytes first
  } casos[] = {
      {"the reader gone before the start", ENTRADA, false},
      {"the reader gone after the first bytes of 10000 numbers", muitos, true},
  };
  const std::vector<std::string> comando = teste::comando_do_programa();
  const bool sob_node = comando.back().ends_with(".wasm");
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pasta pasta;
    const std::string f = pasta.arquivo("f");
    {
      const Fd escrito(open(f.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
      envia_tudo(escrito.fd, caso.entrada);
    }
    const Fd entrada(open(f.c_str(), O_RDONLY | O_CLOEXEC));
    const std::string erros = pasta.arquivo("erros");
    const Fd arquivo(open(erros.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    int tubo[2];
    ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
    Fd leitura(tubo[0]);
    const Fd escrita(tubo[1]);
    const auto sai_o_leitor = [&] {
      close(leitura.fd);
      leitura.fd = -1;
    };
    if (!caso.le_antes)
      sai_o_leitor();
    const int status = status_no_shell(entrada.fd, escrita.fd, arquivo.fd, [&] {
      if (caso.le_antes) {
        char bloco[4096];
        ASSERT_GT(read(leitura.fd, bloco, sizeof bloco), 0);
        sai_o_leitor();
      }
    });
    if (sob_node) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(conteudo(erros), "Erro: nao foi possivel escrever a saida.\n");
    } else {
      EXPECT_EQ(status, 128 + SIGPIPE);
      EXPECT_EQ(conteudo(erros), "");
    }
  }
}

// A standard descriptor closed when the program starts (`<&-`, `>&-`):
// reading or writing it fails, and the program says so.  Node reopens
// such a descriptor itself, on /dev/null, before the program starts: its
// closed input is an empty one, and its closed output takes everything.
TEST(Descritores, AClosedStandardDescriptorFailsExceptUnderNode) {
  const bool sob_node = teste::comando_do_programa().back().ends_with(".wasm");
  const std::string inicio = ABERTURA + PERGUNTA_TAMANHO + FIM_DA_LINHA;
  const struct {
    const char *nome;
    int fechado;
    std::string saida, erros; // natively
    int status;
    std::string saida_no_node, erros_no_node;
    int status_no_node;
  } casos[] = {
      {"standard input closed", STDIN_FILENO, inicio, NAO_LEU, 1, inicio,
       ACABOU, 1},
      {"standard output closed", STDOUT_FILENO, "",
       "Erro: nao foi possivel escrever a saida.\n", 1, "", "", 0},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pasta pasta;
    const std::string f = pasta.arquivo("f");
    {
      const Fd escrito(open(f.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
      envia_tudo(escrito.fd, ENTRADA);
    }
    const std::string saida = pasta.arquivo("saida");
    const std::string erros = pasta.arquivo("erros");
    const Fd entrada(open(f.c_str(), O_RDONLY | O_CLOEXEC));
    const Fd escrita(open(saida.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    const Fd arquivo(open(erros.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, entrada.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acoes, escrita.fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&acoes, arquivo.fd, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&acoes, caso.fechado);
    pid_t pid = -1;
    try {
      pid = teste::inicia(acoes);
    } catch (...) {
      posix_spawn_file_actions_destroy(&acoes);
      throw;
    }
    posix_spawn_file_actions_destroy(&acoes);
    const int status = teste::espera(pid);
    EXPECT_EQ(conteudo(saida), sob_node ? caso.saida_no_node : caso.saida);
    EXPECT_EQ(conteudo(erros), sob_node ? caso.erros_no_node : caso.erros);
    EXPECT_EQ(status, sob_node ? caso.status_no_node : caso.status);
  }
}

} // namespace
