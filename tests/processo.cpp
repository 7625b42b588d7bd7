/*
 * Spawns the program with its standard streams redirected, by default to temporary files, waits
 * for it to end, and only then reads back what it wrote. Parent and child share each file's
 * offset, so the input is rewound before the spawn and the outputs before they are read. Failing
 * to start or wait throws.
 */
#include "processo.hpp"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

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

Execucao executa(const std::string &entrada, const char *destino_saida,
                 bool juntas) {
  std::FILE *in = temporario();
  std::FILE *out = temporario();
  std::FILE *err = temporario();
  if (std::fwrite(entrada.data(), 1, entrada.size(), in) != entrada.size() ||
      std::fflush(in) != 0)
    throw std::runtime_error("writing the input");
  // Writing left the shared offset at the end, where the program would find no input at all.
  std::rewind(in);

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, fileno(in), STDIN_FILENO);
  if (destino_saida != nullptr)
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, destino_saida,
                                     O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&acoes, fileno(out), STDOUT_FILENO);
  // Actions run in the order added, so descriptor 1 is already redirected when copied here. Both
  // then share one offset and neither overwrites the other; `erros` comes back empty.
  if (juntas)
    posix_spawn_file_actions_adddup2(&acoes, STDOUT_FILENO, STDERR_FILENO);
  else
    posix_spawn_file_actions_adddup2(&acoes, fileno(err), STDERR_FILENO);

  char programa[] = BOLHA_PROGRAMA;
  char *argv[] = {programa, nullptr};
  pid_t pid;
  const int r = posix_spawn(&pid, programa, &acoes, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&acoes);
  if (r != 0)
    throw std::runtime_error("cannot start " BOLHA_PROGRAMA);

  int estado = 0;
  while (waitpid(pid, &estado, 0) < 0)
    if (errno != EINTR)
      throw std::runtime_error("waitpid");
  Execucao e;
  // Exit code 2 gives 2; death by a signal gives -1.
  e.status = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  e.saida = conteudo(out);
  e.erros = conteudo(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return e;
}

} // namespace teste
