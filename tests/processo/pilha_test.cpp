// The whole dialogue under a small stack limit: main() holds the 40 KB
// array there, and nothing else the program does may need much more, on
// either width the sort takes.  With an empty environment, since the
// environment and the auxiliary vector are on that stack too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "argv.hpp"
#include "processo.hpp"
#include "processo_posix.hpp"
#include "textos.hpp"

namespace {

using namespace teste::textos;

// 72 KiB, as `ulimit -s 72` sets it.
constexpr rlim_t LIMITE = rlim_t{72} * 1024;

// A file that is gone when it is closed.
struct Arquivo {
  std::FILE *f = std::tmpfile();
  Arquivo() {
    if (f == nullptr)
      throw std::runtime_error("tmpfile");
  }
  Arquivo(const Arquivo &) = delete;
  Arquivo &operator=(const Arquivo &) = delete;
  ~Arquivo() { std::fclose(f); }
  int fd() const { return fileno(f); }

  std::string conteudo() const {
    std::string texto;
    char bloco[65536];
    for (off_t onde = 0;;) {
      const ssize_t n = pread(fd(), bloco, sizeof bloco, onde);
      if (n < 0)
        throw std::runtime_error("pread");
      if (n == 0)
        return texto;
      texto.append(bloco, static_cast<std::size_t>(n));
      onde += n;
    }
  }
};

struct Execucao {
  std::string saida;
  std::string erros;
  int status;
};

// The program with `entrada` as its input, a stack limit of LIMITE and no
// environment at all.  Started by fork and exec, since posix_spawn sets
// no limits of the child's own.
Execucao sob_o_limite(const std::string &entrada) {
  Arquivo in;
  Arquivo out;
  Arquivo err;
  if (pwrite(in.fd(), entrada.data(), entrada.size(), 0) !=
      static_cast<ssize_t>(entrada.size()))
    throw std::runtime_error("pwrite");
  std::vector<std::string> comando = teste::comando_do_programa();
  const std::vector<char *> argv = teste::argv_de(comando);
  const rlimit limite{LIMITE, LIMITE};
  const pid_t pid = fork();
  if (pid < 0)
    throw std::runtime_error("fork");
  if (pid == 0) {
    if (setrlimit(RLIMIT_STACK, &limite) == 0 &&
        dup2(in.fd(), STDIN_FILENO) >= 0 &&
        dup2(out.fd(), STDOUT_FILENO) >= 0 &&
        dup2(err.fd(), STDERR_FILENO) >= 0) {
      char *nenhuma[] = {nullptr}; // the environment
      execve(argv[0], argv.data(), nenhuma);
    }
    _exit(127);
  }
  const int status = teste::espera(pid);
  return {out.conteudo(), err.conteudo(), status};
}

struct Caso {
  const char *nome;
  std::int32_t quantos;
  std::int64_t menor; // the values' range
  std::int64_t maior;
};

// cppcheck-suppress unusedFunction ; GoogleTest's printer
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

class Pilha : public testing::TestWithParam<Caso> {
protected:
  void SetUp() override {
    // qemu-user takes the larger of the host's limit and its own size
    // (-s, QEMU_STACK_SIZE; 8 MiB unless told) for the guest's stack, and
    // maps that stack with nothing to stop a run past its end.
    if (teste::comando_do_programa().size() != 1)
      GTEST_SKIP() << "under an emulator the guest's stack is its own";
  }
};

TEST_P(Pilha, TheWholeDialogueRunsUnder72KiB) {
  const Caso &c = GetParam();
  std::string entrada = std::to_string(c.quantos) + "\n";
  std::vector<std::int64_t> lidos;
  const std::int64_t faixa = c.maior - c.menor + 1;
  for (std::int64_t i = 0; i < c.quantos; ++i) {
    // A fixed scramble over the whole range, its ends first.
    const std::int64_t v = i == 0   ? c.maior
                           : i == 1 ? c.menor
                                    : c.menor + (i * 2654435761LL) % faixa;
    lidos.push_back(v);
    entrada += std::to_string(v) + "\n";
  }
  auto ordenados = lidos;
  std::sort(ordenados.begin(), ordenados.end());

  const Execucao e = sob_o_limite(entrada);
  EXPECT_EQ(e.saida, completa(PERGUNTA_TAMANHO + perguntas(c.quantos), lidos,
                              ordenados));
  EXPECT_EQ(e.erros, "");
  EXPECT_EQ(e.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Larguras, Pilha,
    testing::Values(Caso{"CountZero", 0, 0, 0},
                    // max - min = 65535: the 16-bit lanes.
                    Caso{"SixteenBits", 10000, -40000, 25535},
                    Caso{"ThirtyTwoBits", 10000, -2147483648LL, 2147483647}),
    [](const auto &caso) { return std::string(caso.param.nome); });

} // namespace
