#include "console.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace bolha {

namespace detalhe {
char saida[CAPACIDADE_SAIDA];
std::size_t usados = 0;
} // namespace detalhe

using detalhe::saida;
using detalhe::usados;

namespace {

constexpr std::string_view ERRO_ESCRITA =
    "Erro: nao foi possivel escrever a saida.";

// A descriptor inherited in non-blocking mode says "not now" instead of
// waiting; wait for it here, so that is not taken for an error or an end.
bool espera_por(int fd, short evento) {
  pollfd p{fd, evento, 0};
  return ::poll(&p, 1, -1) >= 0 || errno == EINTR;
}

// Writes all of [dados, dados + tamanho) to fd, going on after short
// writes and interrupted calls.  False if the descriptor refuses.
bool escreve_tudo(int fd, const char *dados, std::size_t tamanho) {
  while (tamanho > 0) {
    const ssize_t n = ::write(fd, dados, tamanho);
    if (n > 0) {
      dados += n;
      tamanho -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!espera_por(fd, POLLOUT))
        return false;
    } else {
      return false; // an error, or a write that took nothing
    }
  }
  return true;
}

// Standard error is where failures are reported; if it cannot be written
// there is nowhere left to say so, and the exit status still tells.
void escreve_erro(std::string_view linha) {
  (void)escreve_tudo(STDERR_FILENO, linha.data(), linha.size());
  (void)escreve_tudo(STDERR_FILENO, "\n", 1);
}

[[noreturn]] void sai_com_erro(std::string_view linha) {
  escreve_erro(linha);
  std::exit(1);
}

std::size_t enche_da_entrada(void * /*contexto*/, unsigned char *destino,
                             std::size_t capacidade) {
  // Nothing is at hand, so this read may wait for the user: the prompt
  // must be out first.
  descarrega();
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, destino, capacidade);
    if (n >= 0)
      return static_cast<std::size_t>(n);
    if (errno == EINTR)
      continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) &&
        espera_por(STDIN_FILENO, POLLIN))
      continue;
    return 0; // unreadable input ends the input
  }
}

Leitor entrada{enche_da_entrada, nullptr};

} // namespace

void descarrega() {
  if (!escreve_tudo(STDOUT_FILENO, saida, usados))
    sai_com_erro(ERRO_ESCRITA);
  usados = 0;
}

void detalhe::escreve_com_descarga(std::string_view texto) {
  while (!texto.empty()) {
    if (usados == sizeof saida)
      descarrega();
    const std::size_t n = std::min(texto.size(), sizeof saida - usados);
    std::memcpy(saida + usados, texto.data(), n);
    usados += n;
    texto.remove_prefix(n);
  }
}

void escreve_inteiro(std::int32_t valor) {
  // Two digits per division: the listings are most of the output.
  static constexpr char PARES[] = "00010203040506070809"
                                  "10111213141516171819"
                                  "20212223242526272829"
                                  "30313233343536373839"
                                  "40414243444546474849"
                                  "50515253545556575859"
                                  "60616263646566676869"
                                  "70717273747576777879"
                                  "80818283848586878889"
                                  "90919293949596979899";
  // Work on the magnitude as unsigned: -2147483648 has no int32 negation.
  std::uint32_t magnitude = valor < 0 ? 0U - static_cast<std::uint32_t>(valor)
                                      : static_cast<std::uint32_t>(valor);
  // The digits go straight to their place in the buffer, right to left,
  // once their count is known.
  static constexpr std::uint32_t POTENCIAS[] = {
      1,      10,      100,      1000,      10000,
      100000, 1000000, 10000000, 100000000, 1000000000};
  // With the low bit set, 0 counts as one digit and nothing else changes:
  // no power of ten above 1 is odd.
  const std::uint32_t impar = magnitude | 1;
  const auto abaixo = // about log10(2^bits)
      static_cast<int>((static_cast<unsigned>(std::bit_width(impar)) * 1233U) >>
                       12);
  const int cifras = abaixo + (impar >= POTENCIAS[abaixo] ? 1 : 0);

  if (sizeof saida - usados < 11) // sign and ten digits
    descarrega();
  char *p = saida + usados;
  if (valor < 0)
    *p++ = '-';
  p += cifras;
  usados = static_cast<std::size_t>(p - saida);
  while (magnitude >= 100) {
    p -= 2;
    std::memcpy(p, PARES + std::size_t{magnitude % 100} * 2, 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    p -= 2;
    std::memcpy(p, PARES + std::size_t{magnitude} * 2, 2);
  } else {
    *--p = static_cast<char>('0' + magnitude);
  }
}

void avisa(std::string_view linha) {
  descarrega();
  escreve_erro(linha);
}

void falha(std::string_view linha) {
  descarrega();
  sai_com_erro(linha);
}

Palavra le_palavra_da_entrada() { return le_palavra(entrada); }

} // namespace bolha
