// Time per number of the console's two ends: the word reader over a text
// of 10000 numbers, and the writer putting 10000 numbers out, as the lists
// do (each followed by a space) and one call at a time.  Random 32-bit
// numbers, and small ones (within 16 bits, as people type them).  Neither
// end touches the system here: the source hands over the text from
// memory, the sink drops it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "console/escritor.hpp"
#include "console/palavras.hpp"

namespace {

constexpr int QUANTOS = 10000;

std::vector<std::int32_t> numeros(bool pequenos) {
  std::mt19937 g(2026);
  std::uniform_int_distribution<std::int32_t> qualquer(
      pequenos ? -32768 : std::numeric_limits<std::int32_t>::min(),
      pequenos ? 32767 : std::numeric_limits<std::int32_t>::max());
  std::vector<std::int32_t> v(QUANTOS);
  for (auto &x : v)
    x = qualquer(g);
  return v;
}

struct Texto {
  const std::string *texto;
  std::size_t lido;
};

bolha::Leitura da_memoria(void *contexto, unsigned char *destino,
                          std::size_t capacidade) {
  auto &t = *static_cast<Texto *>(contexto);
  const std::size_t n = std::min(capacidade, t.texto->size() - t.lido);
  std::memcpy(destino, t.texto->data() + t.lido, n);
  t.lido += n;
  return {n, false};
}

bool descarta(void * /*contexto*/, const char *dados, std::size_t tamanho) {
  benchmark::DoNotOptimize(dados);
  benchmark::DoNotOptimize(tamanho);
  return true;
}

void le(benchmark::State &estado, bool pequenos) {
  std::string texto;
  for (const std::int32_t x : numeros(pequenos))
    texto += std::to_string(x) + ' ';
  texto += '\n';
  auto *leitor = new bolha::Leitor{};
  for (auto _ : estado) {
    Texto t{&texto, 0};
    *leitor = bolha::Leitor{da_memoria, &t};
    std::int64_t soma = 0;
    for (int i = 0; i < QUANTOS; ++i)
      soma += bolha::le_palavra(*leitor).valor;
    benchmark::DoNotOptimize(soma);
  }
  delete leitor;
  estado.counters["s_per_number"] = benchmark::Counter(
      QUANTOS, benchmark::Counter::kIsIterationInvariantRate |
                   benchmark::Counter::kInvert);
}

// The list as the program writes it, and (um) a call per number and one
// for its space, as a number in a prompt is written.
void escreve(benchmark::State &estado, bool pequenos, bool um) {
  const auto v = numeros(pequenos);
  auto *escritor = new bolha::Escritor{descarta, nullptr};
  for (auto _ : estado) {
    if (um) {
      for (const std::int32_t x : v) {
        bolha::acrescenta_inteiro(*escritor, x);
        bolha::acrescenta(*escritor, " ");
      }
    } else {
      bolha::acrescenta_inteiros(*escritor, v, ' ');
    }
    bolha::esvazia(*escritor);
  }
  delete escritor;
  estado.counters["s_per_number"] = benchmark::Counter(
      QUANTOS, benchmark::Counter::kIsIterationInvariantRate |
                   benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(le, random, false);
BENCHMARK_CAPTURE(le, small, true);
BENCHMARK_CAPTURE(escreve, random, false, false);
BENCHMARK_CAPTURE(escreve, small, true, false);
BENCHMARK_CAPTURE(escreve, random_one_by_one, false, true);
BENCHMARK_CAPTURE(escreve, small_one_by_one, true, true);

} // namespace

BENCHMARK_MAIN();
