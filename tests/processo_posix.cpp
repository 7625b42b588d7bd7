/*
 * Runs the program as a child process and collects its output, its error text and its exit status.
 * executa writes the input to a temporary file, points the child's standard streams at such files,
 * waits for it to end and only then reads them back. Failures to set up, start or wait throw
 * std::runtime_error.
 */
#include "processo.hpp"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace teste {
namespace {

// Temporary files rather than pipes: the program may write megabytes
// before it reads anything, and a file never fills up and blocks it.
std::FILE *temporario() {
  std::FILE *f = std::tmpfile();
  if (f == nullptr)
    throw std::runtime_error("tmpfile");
  return f;
}

// The child's writes moved the file offset it shares with f, so reading starts with a rewind.
std::string conteudo(std::FILE *f) {
  std::string texto;
  std::rewind(f);
  char bloco[65536];
  std::size_t n;
  while ((n = std::fread(bloco, 1, sizeof bloco, f)) > 0)
    texto.append(bloco, n);
  return texto;
}

} // namespace

// "a|-b" gives a, -b and then the program; an empty text gives the program alone.
std::vector<std::string> comando_do_programa() {
  std::vector<std::string> comando;
  std::string_view emulador = BOLHA_EMULADOR; // words separated by '|'
  while (!emulador.empty()) {
    const auto fim = emulador.find('|');
    comando.emplace_back(emulador.substr(0, fim));
    emulador.remove_prefix(fim == std::string_view::npos ? emulador.size()
                                                         : fim + 1);
  }
  comando.emplace_back(BOLHA_PROGRAMA);
  return comando;
}

bool ctrl_z_termina_a_entrada() { return false; }

std::string como_texto(const std::string &texto) { return texto; }

Execucao executa(const std::string &entrada, Saida saida) {
  std::FILE *in = temporario();
  std::FILE *out = temporario();
  std::FILE *err = temporario();
  if (std::fwrite(entrada.data(), 1, entrada.size(), in) != entrada.size() ||
      std::fflush(in) != 0)
    throw std::runtime_error("writing the input");
  // The child inherits this offset: left at the end, it would read no input.
  std::rewind(in);

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, fileno(in), STDIN_FILENO);
  if (saida == Saida::recusada) // every write: "no space left"
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/full",
                                     O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&acoes, fileno(out), STDOUT_FILENO);
  // File actions run in the order added, so standard output is already redirected when standard
  // error copies it; err then stays empty.
  if (saida == Saida::junto_com_erros)
    posix_spawn_file_actions_adddup2(&acoes, STDOUT_FILENO, STDERR_FILENO);
  else
    posix_spawn_file_actions_adddup2(&acoes, fileno(err), STDERR_FILENO);

  std::vector<std::string> comando = comando_do_programa();
  std::vector<char *> argv;
  // These pointers reach into comando's strings, which must stay unchanged until the spawn.
  for (auto &palavra : comando)
    argv.push_back(palavra.data());
  argv.push_back(nullptr);
  pid_t pid;
  const int r =
      posix_spawnp(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  if (r != 0)
    throw std::runtime_error("cannot start " + comando[0]);

  int estado = 0;
  while (waitpid(pid, &estado, 0) < 0)
    if (errno != EINTR)
      throw std::runtime_error("waitpid");
  Execucao e;
  // A child killed by a signal gives -1, which no exit status (0 to 255) can equal.
  e.status = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  e.saida = conteudo(out);
  e.erros = conteudo(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return e;
}

} // namespace teste
