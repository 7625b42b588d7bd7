// The system layer on POSIX systems: read(2), write(2) and poll(2) on
// descriptors 0, 1 and 2.  Only calls that macOS and the BSDs have too.
#include "sistema_posix.hpp"
#include "sistema.hpp"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

// Without 64-bit offsets a 32-bit build could neither give back input
// past 2 GiB nor tell two large files apart.
static_assert(sizeof(off_t) == 8, "needs _FILE_OFFSET_BITS=64");

namespace bolha::sistema {
namespace {

// A descriptor inherited in non-blocking mode says "not now" instead of
// waiting; wait for it here, so that is not taken for an error or an end.
bool espera_por(int fd, short evento) {
  pollfd p{fd, evento, 0};
  return ::poll(&p, 1, -1) >= 0 || errno == EINTR;
}

bool agora_nao() { return errno == EAGAIN || errno == EWOULDBLOCK; }

} // namespace

Leitura le_entrada(unsigned char *destino, std::size_t capacidade) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, destino, capacidade);
    if (n >= 0)
      return {static_cast<std::size_t>(n), false};
    if (errno == EINTR)
      continue;
    if (agora_nao() && espera_por(STDIN_FILENO, POLLIN))
      continue;
    return {0, true};
  }
}

// A terminal in line mode is readable only once a whole line is typed.
// Node's WASI runs out a poll's time before it looks at the descriptor,
// so a poll that does not wait never sees a line there; a few
// milliseconds let it look, far less than a person takes to answer, and
// a line that comes in meanwhile came before the prompt: typed ahead.
bool entrada_pronta() {
#ifdef __wasi__
  constexpr int espera_ms = 10;
#else
  constexpr int espera_ms = 0;
#endif
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, espera_ms) == 1 && (p.revents & POLLIN) != 0;
}

bool envia(Canal canal, const char *dados, std::size_t tamanho) {
  const int fd = canal == Canal::saida ? STDOUT_FILENO : STDERR_FILENO;
  while (tamanho > 0) {
    const ssize_t n = ::write(fd, dados, tamanho);
    if (n > 0) {
      dados += n;
      tamanho -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && agora_nao()) {
      if (!espera_por(fd, POLLOUT))
        return false;
    } else {
      return false; // an error, or a write that took nothing
    }
  }
  return true;
}

void devolve_entrada(std::size_t nao_usados) {
  if (nao_usados > 0)
    (void)::lseek(STDIN_FILENO, -static_cast<off_t>(nao_usados), SEEK_CUR);
}

bool alimenta_a_entrada(const struct stat &entrada, const struct stat &outro,
                        int flags) {
  if ((flags & O_ACCMODE) == O_RDONLY)
    return false;
  if (S_ISBLK(entrada.st_mode))
    return S_ISBLK(outro.st_mode) && outro.st_rdev == entrada.st_rdev;
  return (S_ISREG(entrada.st_mode) || S_ISFIFO(entrada.st_mode)) &&
         outro.st_dev == entrada.st_dev && outro.st_ino == entrada.st_ino;
}

MesmoArquivo mesmo_arquivo_que_a_entrada() {
  struct stat entrada {};
  if (::fstat(STDIN_FILENO, &entrada) != 0)
    return {false, false};
  const auto e_a_entrada = [&](int fd) {
    struct stat outro {};
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fstat(fd, &outro) == 0 &&
           alimenta_a_entrada(entrada, outro, flags);
  };
  return {e_a_entrada(STDOUT_FILENO), e_a_entrada(STDERR_FILENO)};
}

bool um_so_terminal(const struct stat &um, const struct stat &outro) {
  if (!S_ISCHR(um.st_mode) || !S_ISCHR(outro.st_mode))
    return false;
  if (um.st_rdev != 0 || outro.st_rdev != 0)
    return um.st_rdev == outro.st_rdev;
  return um.st_dev == outro.st_dev && um.st_ino == outro.st_ino;
}

MesmoTerminal mesmo_terminal() {
  struct stat saida {};
  if (::isatty(STDOUT_FILENO) != 1 || ::fstat(STDOUT_FILENO, &saida) != 0)
    return {false, false};
  const auto e_a_saida = [&](int fd) {
    struct stat outro {};
    return ::isatty(fd) == 1 && ::fstat(fd, &outro) == 0 &&
           um_so_terminal(saida, outro);
  };
  return {e_a_saida(STDIN_FILENO), e_a_saida(STDERR_FILENO)};
}

Terminais terminais() {
  return {::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1,
          ::isatty(STDERR_FILENO) == 1};
}

// A terminal window belongs to the shell that runs the program, and stays.
bool janela_propria() { return false; }

void espera_enter(std::string_view /*linha*/) {}

} // namespace bolha::sistema
