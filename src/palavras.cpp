#include "palavras.hpp"

namespace bolha {
namespace {

constexpr int FIM = -1;

// Asks for more only when every byte already held has been taken, so the
// source is never asked to wait while an answer is still in the buffer.
int proximo(Leitor &l) {
  if (l.inicio == l.fim) {
    if (l.esgotado)
      return FIM;
    l.inicio = 0;
    l.fim = l.enche(l.contexto, l.buffer, sizeof l.buffer);
    if (l.fim > sizeof l.buffer)
      l.fim = sizeof l.buffer; // never trust a source to respect the bound
    if (l.fim == 0) {
      l.esgotado = true;
      return FIM;
    }
  }
  return l.buffer[l.inicio++];
}

} // namespace

Palavra le_palavra(Leitor &leitor) {
  int c = proximo(leitor);
  while (c != FIM && espaco(c))
    c = proximo(leitor);
  if (c == FIM)
    return {Tipo::fim, 0};

  bool negativo = false;
  if (c == '+' || c == '-') {
    negativo = c == '-';
    c = proximo(leitor);
  }

  // The magnitude stops growing once it passes 2^31, the largest that
  // either sign can hold; the rest of the word is still read to its end.
  constexpr std::uint64_t LIMITE = 2147483648U;
  std::uint64_t magnitude = 0;
  bool tem_digito = false;
  bool so_digitos = true;
  for (; c != FIM && !espaco(c); c = proximo(leitor)) {
    if (c < '0' || c > '9') {
      so_digitos = false;
      continue;
    }
    tem_digito = true;
    if (magnitude <= LIMITE)
      magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  }

  if (!tem_digito || !so_digitos)
    return {Tipo::nao_inteiro, 0};
  if (magnitude > LIMITE || (!negativo && magnitude == LIMITE))
    return {Tipo::fora_da_faixa, 0};
  // Negate in 64 bits: -2147483648 has no positive 32-bit twin.
  const auto com_sinal = negativo ? -static_cast<std::int64_t>(magnitude)
                                  : static_cast<std::int64_t>(magnitude);
  return {Tipo::inteiro, static_cast<std::int32_t>(com_sinal)};
}

} // namespace bolha
