#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "argv.hpp"
#include "processo.hpp"
#include "processo_posix.hpp"

// Not declared by <unistd.h> on every system.
extern char **environ; // NOLINT(readability-redundant-declaration)

// Offsets past 4 GiB reach the files the tests make, as they reach the
// program's.
static_assert(sizeof(off_t) == 8, "needs _FILE_OFFSET_BITS=64");

namespace teste {
namespace {

// A named temporary file, removed when it goes out of scope.  Files rather
// than pipes: the program may write megabytes before it reads anything,
// and a file never fills up and blocks it.
class Temporario {
public:
  Temporario() {
    const char *pasta = std::getenv("TMPDIR");
    caminho_ = std::string(pasta != nullptr ? pasta : "/tmp") + "/bolhaXXXXXX";
    const int fd = mkstemp(caminho_.data());
    if (fd < 0)
      throw std::runtime_error("mkstemp");
    close(fd);
  }
  Temporario(const Temporario &) = delete;
  Temporario &operator=(const Temporario &) = delete;
  ~Temporario() { unlink(caminho_.c_str()); }

  // A new descriptor of the file, closed when the returned object goes.
  struct Descritor {
    int fd;
    explicit Descritor(int descritor) : fd(descritor) {}
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
    ~Descritor() { close(fd); }
  };
  Descritor abre(int modo) const {
    const int fd = open(caminho_.c_str(), modo | O_CLOEXEC);
    if (fd < 0)
      throw std::runtime_error("open " + caminho_);
    return Descritor(fd);
  }

  // The file's bytes from `desde` to its end.
  std::string conteudo(std::int64_t desde = 0) const {
    const auto d = abre(O_RDONLY);
    std::string texto;
    char bloco[65536];
    ssize_t n;
    while ((n = pread(d.fd, bloco, sizeof bloco, desde)) > 0) {
      texto.append(bloco, static_cast<std::size_t>(n));
      desde += n;
    }
    return texto;
  }

  // The file becomes `texto` at `onde`, with a hole before it; its size
  // is read back, so that an offset cut short on its way cannot pass.
  void preenche(const std::string &texto, std::int64_t onde = 0) const {
    const auto d = abre(O_WRONLY | O_TRUNC);
    if (pwrite(d.fd, texto.data(), texto.size(), onde) !=
        static_cast<ssize_t>(texto.size()))
      throw SemArquivoEsparso("writing " + caminho_ + " at " +
                              std::to_string(onde));
    const std::int64_t fim = onde + static_cast<std::int64_t>(texto.size());
    struct stat s {};
    if (fstat(d.fd, &s) != 0 || s.st_size != fim)
      throw std::runtime_error(caminho_ + ": not " + std::to_string(fim) +
                               " bytes long");
  }

private:
  std::string caminho_;
};

} // namespace

std::vector<std::string> comando_do_programa() {
  std::vector<std::string> comando;
  // The emulator the program is built for, or, when this test itself runs
  // under an emulated CPU, the same emulator, so that the program meets
  // the same CPU.
  const char *emulador_do_teste = std::getenv("BOLHA_EMULADOR_DO_TESTE");
  std::string_view emulador = // words separated by '|'
      emulador_do_teste != nullptr ? emulador_do_teste : BOLHA_EMULADOR;
  while (!emulador.empty()) {
    const auto fim = emulador.find('|');
    comando.emplace_back(emulador.substr(0, fim));
    emulador.remove_prefix(fim == std::string_view::npos ? emulador.size()
                                                         : fim + 1);
  }
  comando.emplace_back(BOLHA_PROGRAMA);
  return comando;
}

pid_t inicia(const posix_spawn_file_actions_t &acoes, bool sessao) {
  return inicia_comando(comando_do_programa(), acoes, sessao);
}

pid_t inicia_comando(std::vector<std::string> comando,
                     const posix_spawn_file_actions_t &acoes, bool sessao) {
  const std::vector<char *> argv = argv_de(comando);
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t padrao;
  sigemptyset(&padrao);
  sigaddset(&padrao, SIGPIPE);
  posix_spawnattr_setsigdefault(&atributos, &padrao);
  posix_spawnattr_setflags(
      &atributos, static_cast<short>(POSIX_SPAWN_SETSIGDEF |
                                     (sessao ? POSIX_SPAWN_SETSID : 0)));
  pid_t pid = -1;
  const int r =
      posix_spawnp(&pid, argv[0], &acoes, &atributos, argv.data(), environ);
  posix_spawnattr_destroy(&atributos);
  if (r != 0)
    throw std::runtime_error("cannot start " + comando[0]);
  return pid;
}

pid_t inicia(int entrada, int saida, int erros) {
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, entrada, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, saida, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, erros, STDERR_FILENO);
  try {
    const pid_t pid = inicia(acoes);
    posix_spawn_file_actions_destroy(&acoes);
    return pid;
  } catch (...) {
    posix_spawn_file_actions_destroy(&acoes);
    throw;
  }
}

int espera(pid_t pid, double *segundos_de_cpu) {
  int estado = 0;
  rusage uso{};
  while (wait4(pid, &estado, 0, &uso) < 0)
    if (errno != EINTR)
      throw std::runtime_error("wait4");
  if (segundos_de_cpu != nullptr) {
    const auto s = [](timeval t) {
      return static_cast<double>(t.tv_sec) +
             static_cast<double>(t.tv_usec) / 1e6;
    };
    *segundos_de_cpu = s(uso.ru_utime) + s(uso.ru_stime);
  }
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

bool ctrl_z_termina_a_entrada() { return false; }

std::string como_texto(const std::string &texto) { return texto; }

Execucao executa(const std::string &entrada, Saida saida, Entrada modo,
                 std::int64_t onde) {
  const Temporario in;
  const Temporario out;
  const Temporario err;
  in.preenche(entrada, onde);
  int tubo[2] = {-1, -1};
  if (modo == Entrada::por_tubo && pipe2(tubo, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe2");
  const auto fd_in =
      modo == Entrada::por_tubo
          ? Temporario::Descritor(tubo[0])
          : in.abre(modo == Entrada::ilegivel            ? O_WRONLY
                    : saida == Saida::erros_pela_entrada ? O_RDWR
                                                         : O_RDONLY);
  const auto fd_out =
      saida == Saida::falha // every write: "no space left"
          ? Temporario::Descritor(open("/dev/full", O_WRONLY | O_CLOEXEC))
          : saida == Saida::na_entrada ? in.abre(O_WRONLY | O_APPEND)
                                       : out.abre(O_WRONLY);
  if (modo != Entrada::por_tubo && lseek(fd_in.fd, onde, SEEK_SET) < 0)
    throw std::runtime_error("lseek");
  const auto fd_err =
      saida == Saida::erros_na_entrada         ? in.abre(O_WRONLY | O_APPEND)
      : saida == Saida::erros_lidos_da_entrada ? in.abre(O_RDONLY)
                                               : err.abre(O_WRONLY);
  const pid_t pid = inicia(fd_in.fd, fd_out.fd,
                           saida == Saida::junto_com_erros      ? fd_out.fd
                           : saida == Saida::erros_pela_entrada ? fd_in.fd
                                                                : fd_err.fd);

  if (modo == Entrada::por_tubo) {
    // The pipe's writer: the input, then the pipe closed behind it.  A
    // program that stops reading early makes the write fail, not kill.
    struct sigaction sem_sinal {};
    sem_sinal.sa_handler = SIG_IGN;
    struct sigaction antes {};
    sigaction(SIGPIPE, &sem_sinal, &antes);
    for (std::size_t feito = 0; feito < entrada.size();) {
      const ssize_t n =
          write(tubo[1], entrada.data() + feito, entrada.size() - feito);
      if (n <= 0)
        break;
      feito += static_cast<std::size_t>(n);
    }
    close(tubo[1]);
    sigaction(SIGPIPE, &antes, nullptr);
  }
  Execucao e;
  e.status = espera(pid);
  e.saida = out.conteudo();
  e.erros = err.conteudo();
  // The program's descriptor 0 was this one: its offset is where the
  // program left the input.
  e.resto = in.conteudo(lseek(fd_in.fd, 0, SEEK_CUR));
  e.arquivo_de_entrada = in.conteudo(onde);
  return e;
}

std::string erros_de_dois_ao_mesmo_tempo(const std::string &entrada) {
  const Temporario in;
  const Temporario err;
  in.preenche(entrada);
  const auto nulo =
      Temporario::Descritor(open("/dev/null", O_WRONLY | O_CLOEXEC));
  const auto fd_err = err.abre(O_WRONLY | O_APPEND);
  const auto in1 = in.abre(O_RDONLY);
  const auto in2 = in.abre(O_RDONLY);
  const pid_t um = inicia(in1.fd, nulo.fd, fd_err.fd);
  const pid_t outro = inicia(in2.fd, nulo.fd, fd_err.fd);
  espera(um);
  espera(outro);
  return err.conteudo();
}

Terminal::Terminal() {
  mestre = posix_openpt(O_RDWR | O_NOCTTY);
  if (mestre < 0)
    throw std::runtime_error("posix_openpt");
  const char *caminho = nullptr;
  if (fcntl(mestre, F_SETFD, FD_CLOEXEC) != 0 || grantpt(mestre) != 0 ||
      unlockpt(mestre) != 0 || (caminho = ptsname(mestre)) == nullptr) {
    close(mestre);
    throw std::runtime_error("grantpt, unlockpt or ptsname");
  }
  nome = caminho;
  escravo = open(caminho, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (escravo < 0) {
    close(mestre);
    throw std::runtime_error("open " + nome);
  }
}

Terminal::~Terminal() {
  fecha_escravo();
  close(mestre);
}

void Terminal::fecha_escravo() {
  if (escravo >= 0)
    close(escravo);
  escravo = -1;
}

namespace {

using Relogio = std::chrono::steady_clock;

// Long enough for a program started under an emulator; a test that
// waits this long has failed.
constexpr auto PACIENCIA = std::chrono::seconds(10);

// Reads what the master end has, waiting until `prazo`.  False once the
// screen has ended: every copy of the slave end is closed (EIO).
bool le_tela(int mestre, std::string &visto, Relogio::time_point prazo) {
  for (;;) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
        prazo - Relogio::now());
    if (resta.count() <= 0)
      throw std::runtime_error("the terminal showed nothing more in time");
    pollfd p{mestre, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(resta.count()));
    if (r < 0 && errno != EINTR)
      throw std::runtime_error("poll on the terminal");
    if (r <= 0)
      continue; // the deadline is checked above
    char bloco[4096];
    const ssize_t n = read(mestre, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    visto.append(bloco, static_cast<std::size_t>(n));
    return true;
  }
}

} // namespace

std::string digita_antes(int mestre, std::string_view texto) {
  std::string eco;
  for (const char c : texto) {
    if (c == '\n')
      eco += "\r\n";
    else if (c != '\x04')
      eco += c;
  }
  for (std::size_t feito = 0; feito < texto.size();) {
    const ssize_t n = write(mestre, texto.data() + feito, texto.size() - feito);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      throw std::runtime_error("write to the terminal");
    feito += static_cast<std::size_t>(n);
  }
  const auto prazo = Relogio::now() + PACIENCIA;
  std::string visto;
  while (visto.size() < eco.size())
    if (!le_tela(mestre, visto, prazo))
      break;
  if (visto != eco)
    throw std::runtime_error("the terminal echoed \"" + visto + "\", not \"" +
                             eco + "\"");
  return visto;
}

std::string tela_ate_o_fim(int mestre) {
  const auto prazo = Relogio::now() + PACIENCIA;
  std::string visto;
  while (le_tela(mestre, visto, prazo)) {
  }
  return visto;
}

} // namespace teste
