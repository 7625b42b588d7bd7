// A writer: one buffer in front of a sink, emptied only when asked or
// when full, so that a dialogue of many short texts costs few writes.
// The mirror of the word reader's buffer in front of its source.
//
// Every call says whether the sink took what it had to; after a refusal
// the buffer is empty and what the sink took before stays taken.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "fluxo.hpp"

namespace bolha {

// Every member but the sink is zero while nothing is held, so that a
// writer of static storage, buffer and all, can be zero-initialised
// (.bss, no room in the program file), its sink set when it opens.
struct Escritor {
  static constexpr std::size_t CAPACIDADE = std::size_t{64} * 1024;
  Sumidouro sumidouro;
  void *contexto;
  std::size_t usados = 0;
  char buffer[CAPACIDADE]{};
};

// Hands the buffer to the sink and empties it.
bool esvazia(Escritor &escritor);

// The slow path of acrescenta: a text longer than the room left.
bool acrescenta_esvaziando(Escritor &escritor, std::string_view texto);

// Inline, so that the texts of the dialogue, whose lengths are known where
// they are written, are copied without a call.  (std::copy_n, not memcpy:
// _FORTIFY_SOURCE=3 turns every memcpy into a call to its checked twin,
// whose check repeats the one made here, a cost a whole run of 10000
// numbers shows in the benchmarks.)
inline bool acrescenta(Escritor &escritor, std::string_view texto) {
  if (texto.size() > Escritor::CAPACIDADE - escritor.usados)
    return acrescenta_esvaziando(escritor, texto);
  std::copy_n(texto.data(), texto.size(), escritor.buffer + escritor.usados);
  escritor.usados += texto.size();
  return true;
}

// Plain decimal, as "%d" writes it.
bool acrescenta_inteiro(Escritor &escritor, std::int32_t valor);

// Each of valores as acrescenta_inteiro writes it, followed by separador:
// a list, with one check of the room left per number and the place kept
// in a register.
bool acrescenta_inteiros(Escritor &escritor,
                         std::span<const std::int32_t> valores, char separador);

} // namespace bolha
