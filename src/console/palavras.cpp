#include "palavras.hpp"

#include <cstdint>
#include <cstring>

#include "atalho.hpp"

namespace bolha {
namespace {

constexpr int ACABOU = -1;

// Appends what the source gives to the buffer; false once it gives
// nothing, for an end or a failure.
bool recebe(Leitor &l) {
  if (l.esgotado)
    return false;
  const std::size_t livres = sizeof l.buffer - l.fim;
  const Leitura lida = l.fonte(l.contexto, l.buffer + l.fim, livres);
  l.alem_do_fim += lida.alem_do_fim;
  if (lida.acabou)
    l.esgotado = true; // after the bytes it brought
  if (lida.bytes == 0) {
    l.esgotado = true;
    l.falhou = lida.falhou;
    return false;
  }
  // Never trust a source to respect the bound.
  l.fim += lida.bytes < livres ? lida.bytes : livres;
  return true;
}

constexpr unsigned char MARCA[] = {0xEF, 0xBB, 0xBF}; // UTF-8's BOM
constexpr std::size_t TAMANHO_DA_MARCA = sizeof MARCA;

// The input's first bytes may be the mark, and a pipe may bring it a byte
// at a time: the source is asked again only while what it gave so far is
// the mark's beginning, so a person's answer is never waited on.
void salta_a_marca(Leitor &l) {
  const auto comeco_da_marca = [&l] {
    const std::size_t n = l.fim - Leitor::ANTES;
    return n < TAMANHO_DA_MARCA &&
           std::memcmp(l.buffer + Leitor::ANTES, MARCA, n) == 0;
  };
  while (comeco_da_marca() && recebe(l)) {
  }
  if (l.fim - Leitor::ANTES >= TAMANHO_DA_MARCA &&
      std::memcmp(l.buffer + Leitor::ANTES, MARCA, TAMANHO_DA_MARCA) == 0)
    l.inicio = Leitor::ANTES + TAMANHO_DA_MARCA;
}

// Refills the empty buffer; false when the source has nothing more.
bool enche(Leitor &l) {
  while (!l.esgotado) {
    l.inicio = Leitor::ANTES;
    l.fim = Leitor::ANTES;
    if (!recebe(l))
      return false;
    if (!l.comecou) {
      l.comecou = true;
      salta_a_marca(l);
    }
    if (l.inicio < l.fim)
      return true;
  }
  return false;
}

// Asks for more only when every byte already held has been taken, so the
// source is never asked to wait while an answer is still in the buffer.
int proximo(Leitor &l) {
  if (l.inicio == l.fim && !enche(l)) {
    // Whitespace read before the end is no word's: not given back.
    l.inicio = Leitor::ANTES;
    l.fim = Leitor::ANTES;
    return ACABOU;
  }
  return l.buffer[l.inicio++];
}

// Keeps the word's first bytes for a message about it.
void guarda(Trecho &trecho, int c) {
  if (trecho.tamanho < Trecho::CAPACIDADE)
    trecho.bytes[trecho.tamanho++] = static_cast<unsigned char>(c);
  else
    trecho.cortado = true;
}

} // namespace

Palavra palavra_qualquer(Leitor &leitor) {
  int c = proximo(leitor);
  while (c != ACABOU && espaco(c))
    c = proximo(leitor);
  if (c == ACABOU)
    return {leitor.falhou ? Tipo::falha : Tipo::acabou, 0};

  Trecho &trecho = leitor.trecho;
  trecho.tamanho = 0;
  trecho.cortado = false;
  bool negativo = false;
  if (c == '+' || c == '-') {
    negativo = c == '-';
    guarda(trecho, c);
    c = proximo(leitor);
  }

  // The magnitude stops growing once it passes 2^31, the largest that
  // either sign can hold; the rest of the word is still read to its end.
  constexpr std::uint64_t LIMITE = 2147483648U;
  std::uint64_t magnitude = 0;
  bool tem_digito = false;
  bool so_digitos = true;
  for (; c != ACABOU && !espaco(c); c = proximo(leitor)) {
    guarda(trecho, c);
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
