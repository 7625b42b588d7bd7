#include "palavras.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace bolha {
namespace {

constexpr int FIM = -1;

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
    return l.fim < TAMANHO_DA_MARCA && std::memcmp(l.buffer, MARCA, l.fim) == 0;
  };
  while (comeco_da_marca() && recebe(l)) {
  }
  if (l.fim >= TAMANHO_DA_MARCA &&
      std::memcmp(l.buffer, MARCA, TAMANHO_DA_MARCA) == 0)
    l.inicio = TAMANHO_DA_MARCA;
}

// Refills the empty buffer; false when the source has nothing more.
bool enche(Leitor &l) {
  while (!l.esgotado) {
    l.inicio = 0;
    l.fim = 0;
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
  if (l.inicio == l.fim && !enche(l))
    return FIM;
  return l.buffer[l.inicio++];
}

// Keeps the word's first bytes for a message about it.
void guarda(Trecho &trecho, int c) {
  if (trecho.tamanho < Trecho::CAPACIDADE)
    trecho.bytes[trecho.tamanho++] = static_cast<unsigned char>(c);
  else
    trecho.cortado = true;
}

// Any word, a byte at a time, refilling as it goes.  Out of line, so that
// the common word's path saves no registers for it.
[[gnu::noinline]] Palavra palavra_qualquer(Leitor &leitor) {
  int c = proximo(leitor);
  while (c != FIM && espaco(c))
    c = proximo(leitor);
  if (c == FIM)
    return {leitor.falhou ? Tipo::falha : Tipo::fim, 0};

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
  for (; c != FIM && !espaco(c); c = proximo(leitor)) {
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

constexpr std::uint64_t UNS = 0x0101010101010101;

// Eight bytes from p as one number, p[0] in its lowest byte whatever the
// machine's byte order.
std::uint64_t oito_bytes(const unsigned char *p) {
  std::uint64_t x = 0;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native == std::endian::big)
    x = __builtin_bswap64(x);
  return x;
}

// 0x80 in each byte of x that is not an ASCII digit, 0 in each that is.
// Exact up to the first byte that is not a digit: adding 6 to a byte
// from 0xFA up carries into the next one, and only that one is looked at.
std::uint64_t nao_digitos(std::uint64_t x) {
  const std::uint64_t alto = (x & (0xF0 * UNS)) ^ (0x30 * UNS);
  const std::uint64_t mais_6 = ((x + 0x06 * UNS) & (0xF0 * UNS)) ^ (0x30 * UNS);
  const std::uint64_t y = alto | mais_6; // a digit's byte is 0 here
  return (((y & (0x7F * UNS)) + 0x7F * UNS) | y) & (0x80 * UNS);
}

// The value of the eight ASCII digits of x, the lowest byte the most
// significant digit: pairs, then fours, then all eight, each step a
// multiply-add on all the lanes at once.
std::uint64_t oito_digitos(std::uint64_t x) {
  x -= 0x30 * UNS;
  x = x * 10 + (x >> 8);
  constexpr std::uint64_t PARES = 0x000000FF000000FF;
  return ((x & PARES) * (100 + (1000000ULL << 32)) +
          ((x >> 16) & PARES) * (1 + (10000ULL << 32))) >>
         32;
}

// The digits of the word at p: how many (0 when p[0] is no digit; 11
// for more than ten) and their value.  Reads p[0 .. 16).
struct Digitos {
  int quantos;
  std::uint64_t valor;
};
Digitos digitos(const unsigned char *p) {
  const std::uint64_t a = oito_bytes(p);
  if (const std::uint64_t fora = nao_digitos(a); fora != 0) {
    const int n = std::countr_zero(fora) / 8;
    if (n == 0)
      return {0, 0};
    // Right-aligned, with '0's before them: the same value.
    const int vazios = 8 * (8 - n);
    return {n, oito_digitos((a << vazios) | ((0x30 * UNS) >> (8 * n)))};
  }
  const std::uint64_t b = oito_bytes(p + 8);
  const std::uint64_t fora = nao_digitos(b);
  const int mais = fora != 0 ? std::countr_zero(fora) / 8 : 8;
  if (mais > 2)
    return {11, 0};
  // Nine digits or ten come about as often in random numbers: the last
  // one or two are taken without a branch, masked when they are not there.
  static constexpr std::uint64_t ESCALA[] = {1, 10, 100};
  const std::uint64_t d0 = (b & 0xFF) - '0';
  const std::uint64_t d1 = ((b >> 8) & 0xFF) - '0';
  const std::uint64_t um = -static_cast<std::uint64_t>(mais == 1);
  const std::uint64_t dois = -static_cast<std::uint64_t>(mais == 2);
  const std::uint64_t resto = (d0 & um) | ((d0 * 10 + d1) & dois);
  return {8 + mais, oito_digitos(a) * ESCALA[mais] + resto};
}

// The common word: a sign or not, one to ten digits, and the whitespace
// that ends it, all already in the buffer, and a value in the 32-bit
// range (ten digits can leave it; in 64 bits they cannot overflow).  For
// anything else it consumes only the whitespace before the word and says
// no, so palavra_qualquer judges the word from its first byte and both
// readers agree on every word.  Eight digits at a time: this is where the
// reader spends its time.
bool palavra_curta(Leitor &l, Palavra &palavra) {
  const unsigned char *p = l.buffer + l.inicio;
  const unsigned char *const fim = l.buffer + l.fim;
  while (p != fim && espaco(*p))
    ++p;
  l.inicio = static_cast<std::size_t>(p - l.buffer);
  // A sign and the sixteen bytes digitos() reads, all of them read from
  // the source.
  if (fim - p < 17)
    return false;
  const bool negativo = *p == '-';
  if (*p == '-' || *p == '+')
    ++p;
  const Digitos d = digitos(p);
  if (d.quantos == 0 || d.quantos > 10 || !espaco(p[d.quantos]))
    return false;
  // Negated without a branch (x ^ -1) + 1 = -x: signs come at random.
  const std::int64_t menos = -static_cast<std::int64_t>(negativo);
  const std::int64_t valor =
      (static_cast<std::int64_t>(d.valor) ^ menos) - menos;
  if (valor < INT32_MIN || valor > INT32_MAX)
    return false;
  l.inicio = static_cast<std::size_t>(p + d.quantos + 1 - l.buffer);
  palavra = {Tipo::inteiro, static_cast<std::int32_t>(valor)};
  return true;
}

} // namespace

Palavra le_palavra(Leitor &leitor) {
  if (Palavra palavra{}; palavra_curta(leitor, palavra))
    return palavra;
  return palavra_qualquer(leitor);
}

} // namespace bolha
