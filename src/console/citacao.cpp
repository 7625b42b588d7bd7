/*
 * Builds the quoted word in one pass into a fixed buffer, turning each byte into its one, two or
 * four characters before deciding whether they still fit.
 */
#include "citacao.hpp"

namespace bolha {
namespace {

// The byte as shown: its own character or its escape.  Returns how many
// characters that takes.
std::size_t mostra(unsigned char c, char (&forma)[4]) {
  constexpr char HEX[] = "0123456789abcdef";
  if (c == '"' || c == '\\') {
    forma[0] = '\\';
    forma[1] = static_cast<char>(c);
    return 2;
  }
  if (c >= ' ' && c <= '~') {
    forma[0] = static_cast<char>(c);
    return 1;
  }
  forma[0] = '\\';
  forma[1] = 'x';
  // High half first: byte 0xC3 gives HEX[12] and HEX[3], shown as \xc3.
  forma[2] = HEX[c >> 4];
  forma[3] = HEX[c & 0xF];
  return 4;
}

} // namespace

Citacao cita(const Trecho &trecho) {
  Citacao citacao{};
  std::size_t n = 0;
  citacao.texto[n++] = '"';
  std::size_t mostrados = 0;
  // A word that arrives already cut gets the dots even when all its bytes fit.
  bool cortado = trecho.cortado;
  for (std::size_t i = 0; i < trecho.tamanho; ++i) {
    char forma[4];
    const std::size_t largura = mostra(trecho.bytes[i], forma);
    // Tested before copying, so an escape goes in whole or not at all, and the closing quote and
    // dots still have room.
    if (mostrados + largura > Citacao::MOSTRADOS) {
      cortado = true;
      break;
    }
    for (std::size_t j = 0; j < largura; ++j)
      citacao.texto[n++] = forma[j];
    mostrados += largura;
  }
  citacao.texto[n++] = '"';
  if (cortado)
    for (const char c : {'.', '.', '.'})
      citacao.texto[n++] = c;
  citacao.tamanho = n;
  return citacao;
}

} // namespace bolha
