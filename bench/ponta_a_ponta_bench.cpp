// End-to-end time of a program fed 10000 numbers through a pipe, its
// output discarded: bolha against the straightforward program, side by
// side in one run; random numbers over 32 bits, descending ones, random
// ones within 16 bits, and a single number (the cost of a run that sorts
// nothing).  Each iteration starts the program with posix_spawn,
// writes the whole input into the pipe, closes it, and waits for the exit,
// so neither a shell nor a writer process is in the measurement.
//
//   bolha_ponta_a_ponta COMMAND... [--benchmark_repetitions=10 ...]
//
// A COMMAND is a program's path, with its arguments after spaces
// ("/usr/bin/sort -n").
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "argv.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

enum class Forma { aleatoria, decrescente, pequena, um };

struct Entrada {
  Forma forma;
  const char *nome;
};

constexpr Entrada ENTRADAS[] = {{Forma::aleatoria, "random"},
                                {Forma::decrescente, "descending"},
                                {Forma::pequena, "small"},
                                {Forma::um, "one"}};

std::string entrada(Forma forma) {
  if (forma == Forma::um)
    return "1\n7\n";
  std::string texto = "10000\n";
  std::mt19937 g(2026);
  std::uniform_int_distribution<std::int32_t> qualquer(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<std::int32_t> pequeno(-1000, 64535);
  for (int i = 0; i < 10000; ++i)
    texto += std::to_string(forma == Forma::aleatoria ? qualquer(g)
                            : forma == Forma::pequena ? pequeno(g)
                                                      : 10000 - i) +
             "\n";
  return texto;
}

std::vector<std::string> palavras(const std::string &comando) {
  std::vector<std::string> v;
  std::size_t i = 0;
  while (i < comando.size()) {
    const std::size_t fim = std::min(comando.find(' ', i), comando.size());
    if (fim > i)
      v.push_back(comando.substr(i, fim - i));
    i = fim + 1;
  }
  return v;
}

// Runs `comando` once; false if it could not be run or did not exit 0.
bool executa(const std::string &comando, const std::string &texto) {
  std::vector<std::string> args = palavras(comando);
  const std::vector<char *> argv = teste::argv_de(args);
  int canal[2];
  if (pipe2(canal, O_CLOEXEC) != 0)
    return false;
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, canal[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY,
                                   0);
  pid_t pid;
  const int r =
      posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  close(canal[0]);
  bool certo = r == 0;
  for (std::size_t feito = 0; certo && feito < texto.size();) {
    const ssize_t n =
        write(canal[1], texto.data() + feito, texto.size() - feito);
    if (n < 0 && errno != EINTR)
      certo = false;
    else if (n > 0)
      feito += static_cast<std::size_t>(n);
  }
  close(canal[1]);
  int estado = 0;
  if (r == 0)
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
  return certo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

void mede(benchmark::State &estado, const std::string &comando, Forma forma) {
  const std::string texto = entrada(forma);
  for (auto _ : estado)
    if (!executa(comando, texto)) {
      estado.SkipWithError("the program failed");
      break;
    }
}

} // namespace

int main(int argc, char **argv) {
  signal(SIGPIPE, SIG_IGN); // a program that stops reading must not kill us
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i)
    for (const Entrada &e : ENTRADAS)
      benchmark::RegisterBenchmark(
          (std::string(argv[i]) + "/" + e.nome).c_str(), mede,
          std::string(argv[i]), e.forma)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
