// Time of each sort kernel and of the reference bubble sort, on random
// data of sizes 10 to 10000 and on ascending and descending data of 10000.
// The basic bubble sort makes every pass whatever the data, so a kernel
// takes the same time on all three shapes; one that stopped early would
// be hundreds of times faster on ascending data.  The result
// is checked after the timing; a kernel that does not sort is reported as
// an error, not timed.  Each kernel's rate of compare-exchanges is also
// given as a fraction of this machine's ceiling for its vector width
// (teto.hpp): measured at the start, shown in the context, and again after
// each benchmark's runs, so that a ceiling measured while other work held
// the core is replaced by a better one; the ratio takes the best so far.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ordena/nucleos.hpp"
#include "ordena/referencia.hpp"
#include "teto.hpp"

namespace {

enum class Forma { aleatoria, crescente, decrescente };

std::vector<std::int32_t> dados(Forma forma, std::int32_t n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(n));
  std::mt19937 g(2026);
  std::uniform_int_distribution<std::int32_t> qualquer(
      std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max());
  for (std::int32_t i = 0; i < n; ++i)
    v[static_cast<std::size_t>(i)] = forma == Forma::aleatoria   ? qualquer(g)
                                     : forma == Forma::crescente ? i
                                                                 : n - i;
  return v;
}

// A kernel's ceiling: its vector width, and the best measured so far.
struct Teto {
  const teto::Largura *largura = nullptr; // none for the scalar kernel
  double melhor = 0;                      // G compare-exchanges/s
};

void mede(benchmark::State &estado, bolha::Passos passos, Forma forma,
          Teto *t) {
  const auto n = static_cast<std::int32_t>(estado.range(0));
  const auto original = dados(forma, n);
  auto v = original;
  // The copy back to the unsorted input is timed too: pausing the timer
  // would cost more than the copy, whose share is small at every size.
  for (auto _ : estado) {
    std::copy(original.begin(), original.end(), v.begin());
    passos(v.data(), n, bolha::todos_os_passos(n));
    benchmark::DoNotOptimize(v.data());
    benchmark::ClobberMemory();
  }
  if (!std::is_sorted(v.begin(), v.end()) ||
      !std::is_permutation(v.begin(), v.end(), original.begin()))
    estado.SkipWithError("the result is not the sorted input");
  const double comparacoes = static_cast<double>(n - 1) * (n - 1);
  estado.counters["compare_exchanges/s"] = benchmark::Counter(
      comparacoes, benchmark::Counter::kIsIterationInvariantRate);
  if (t->largura != nullptr) {
    t->melhor = std::max(t->melhor, teto::mede(*t->largura).melhor);
    estado.counters["ceiling_G/s"] = t->melhor;
    estado.counters["of_ceiling"] =
        benchmark::Counter(comparacoes / (t->melhor * 1e9),
                           benchmark::Counter::kIsIterationInvariantRate);
  }
}

void referencia(std::int32_t *a, std::int32_t n, std::int32_t passos) {
  bolha::ordena_referencia(a, n, passos);
}

void registra(const std::string &nome, bolha::Passos passos, Teto *t) {
  auto *aleatorio = benchmark::RegisterBenchmark(
      (nome + "/random").c_str(), mede, passos, Forma::aleatoria, t);
  for (int n : {10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000})
    aleatorio->Arg(n);
  benchmark::RegisterBenchmark((nome + "/ascending").c_str(), mede, passos,
                               Forma::crescente, t)
      ->Arg(10000);
  benchmark::RegisterBenchmark((nome + "/descending").c_str(), mede, passos,
                               Forma::decrescente, t)
      ->Arg(10000);
}

// The ceiling of the vector width a kernel runs on, measured once here;
// none for the scalar kernel.
Teto *teto_de(const std::string &nucleo) {
  auto *t = new Teto; // lives as long as the benchmarks
  // The vetorial kernel runs on the baseline's 128-bit vectors.
  const std::string largura = nucleo != "vetorial" ? nucleo
                              : BOLHA_X86          ? "sse2"
                                                   : "128-bit";
  int quantas = 0;
  const teto::Largura *todas = teto::larguras(quantas);
  for (int i = 0; i < quantas; ++i) {
    if (largura != todas[i].nome || !todas[i].disponivel())
      continue;
    const teto::Medida m = teto::mede(todas[i]);
    char texto[96];
    std::snprintf(texto, sizeof texto,
                  "%.1f G compare-exchanges/s (median of 41 runs %.1f)",
                  m.melhor, m.mediana);
    benchmark::AddCustomContext("ceiling " + largura, texto);
    t->largura = &todas[i];
    t->melhor = m.melhor;
  }
  return t;
}

} // namespace

int main(int argc, char **argv) {
  registra("reference", referencia, new Teto);
  for (const bolha::Nucleo &n : bolha::nucleos())
    if (n.disponivel())
      registra(n.nome, n.passos, teto_de(n.nome));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
