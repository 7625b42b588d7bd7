// The two ends the console's buffers meet: a source that fills the
// reader's buffer and a sink that empties the writer's.  The system layer
// gives the real ones; tests give their own.
#pragma once

#include <cstddef>

namespace bolha {

// How a read went, from the system call up to the word reader.
struct Leitura {
  std::size_t bytes; // how many were put at the destination
  bool falhou;       // with bytes == 0: the input failed rather than ended
  // The input ends after these bytes, though the file goes on: a text
  // stream's end mark (Ctrl-Z on Windows) was read.  The source is not
  // asked again, and the `alem_do_fim` bytes it took from the file past
  // the mark are given back with the rest.
  bool acabou = false;
  std::size_t alem_do_fim = 0;
};

// Fills up to `capacidade` bytes at `destino`.  No bytes and no failure:
// the input has ended.
using Fonte = Leitura (*)(void *contexto, unsigned char *destino,
                          std::size_t capacidade);

// Takes all of [dados, dados + tamanho), or says it could not.
using Sumidouro = bool (*)(void *contexto, const char *dados,
                           std::size_t tamanho);

} // namespace bolha
