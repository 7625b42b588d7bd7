// Compiled with the program's own flags and never linked: where they
// check string and memory calls, these two calls become their checked
// forms (__read_chk, __memcpy_chk), which the hardening test looks for.
#include <cstddef>
#include <cstring>

#include <unistd.h>

int sonda_le(int fd, std::size_t n) {
  char bloco[16];
  return static_cast<int>(::read(fd, bloco, n)) + bloco[0];
}

void sonda_copia(char *destino, const char *origem, std::size_t n) {
  char bloco[16];
  std::memcpy(bloco, origem, n);
  std::memcpy(destino, bloco, 4);
}
