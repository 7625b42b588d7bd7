#include "passadas.hpp"

#include <algorithm>

#include "ordena/nucleos.hpp"
#include "ordena/referencia.hpp"

namespace bolha {

namespace {

// Up to this many compare-exchanges the reference makes the whole passes
// in a few milliseconds; beyond it the kernel does, so that the end of a
// sort of 10000 numbers comes at once.
constexpr std::int64_t TRABALHO_DA_REFERENCIA = 1000000;

// The reference's ordering, counting the comparisons the reference makes,
// which the kernel could not: what made the passes is seen, not assumed.
struct Contadora {
  std::int64_t *feitas;

  bool operator()(const std::int32_t &seguinte,
                  const std::int32_t &anterior) const {
    ++*feitas;
    return seguinte < anterior;
  }
};

// The first `passadas` passes over atual; returns how many of their
// comparisons the reference made.
std::int64_t passadas_inteiras(std::int32_t *atual, std::int32_t tamanho,
                               std::int32_t passadas) {
  const std::int64_t trabalho =
      static_cast<std::int64_t>(passadas) * (tamanho - 1);
  std::int64_t pela_referencia = 0;
  if (trabalho <= TRABALHO_DA_REFERENCIA)
    ordena_referencia(atual, tamanho, passadas, Contadora{&pela_referencia});
  else
    nucleo_escolhido().faz_passos(atual, tamanho, passadas);
  return pela_referencia;
}

// The reference's ordering, answering for the first `limite` comparisons
// of a pass and "not less" after them: the rest of the pass then
// exchanges nothing, so the array is as it was after comparison `limite`.
// The pair is found from where the reference's operands lie.
struct Contada {
  const std::int32_t *array;
  std::int32_t limite;
  std::int32_t *feitas;
  Comparacao *ultima;

  bool operator()(const std::int32_t &seguinte,
                  const std::int32_t &anterior) const {
    if (*feitas >= limite)
      return false;
    ++*feitas;
    const bool menor = seguinte < anterior;
    *ultima = {static_cast<std::int32_t>(&anterior - array), menor};
    return menor;
  }
};

// The inversions of a[0 .. n) while merge sorting it into itself, with
// b[0 .. n) to merge into.
std::int64_t conta(std::int32_t *a, std::int32_t *b, std::int32_t n) {
  if (n < 2)
    return 0;
  const std::int32_t meio = n / 2;
  std::int64_t total = conta(a, b, meio) + conta(a + meio, b, n - meio);
  std::int32_t i = 0;
  std::int32_t j = meio;
  std::int32_t k = 0;
  while (i < meio && j < n) {
    if (a[j] < a[i]) {
      total += meio - i; // a[j] is less than every a[i..meio)
      b[k++] = a[j++];
    } else {
      b[k++] = a[i++];
    }
  }
  while (i < meio)
    b[k++] = a[i++];
  while (j < n)
    b[k++] = a[j++];
  std::copy(b, b + n, a);
  return total;
}

} // namespace

Ponto vai_a(const std::int32_t *entrada, std::int32_t *atual,
            std::int32_t tamanho, std::int32_t passadas,
            std::int32_t comparacoes) {
  std::copy(entrada, entrada + std::max(tamanho, 0), atual);
  Comparacao ultima{-1, false};
  if (tamanho < 2)
    return {ultima, 0};
  // The comparison before a pass's start is the last of the pass before:
  // that pass is made again, comparison by comparison.
  if (comparacoes == 0 && passadas > 0) {
    --passadas;
    comparacoes = tamanho - 1;
  }
  const std::int64_t pela_referencia =
      passadas_inteiras(atual, tamanho, passadas);
  std::int32_t feitas = 0;
  ordena_referencia(atual, tamanho, 1,
                    Contada{atual, comparacoes, &feitas, &ultima});
  return {ultima, pela_referencia};
}

std::int64_t inversoes(const std::int32_t *array, std::int32_t tamanho,
                       std::int32_t *rascunho) {
  if (tamanho < 2)
    return 0;
  std::copy(array, array + tamanho, rascunho);
  return conta(rascunho, rascunho + tamanho, tamanho);
}

} // namespace bolha
