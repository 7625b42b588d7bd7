// Time of each sort kernel and of the reference bubble sort, on random
// data of sizes 10 to 10000, on ascending and descending data of 10000
// (spread over the whole 32-bit range, like the random data) and on
// small data, whose values span less than 2^16, at the same sizes as the
// random data: there the kernel's 16-bit twin runs, as in the program.
// The basic bubble sort makes every pass whatever the data, so a kernel
// takes the same time on its 32-bit shapes; one that stopped early would
// be hundreds of times faster on ascending data.  The result is checked
// after the timing; a kernel that does not sort is reported as an error,
// not timed.  Each kernel's rate of compare-exchanges is also given as a
// fraction of this machine's ceiling for its vector and lane width
// (teto.hpp): measured at the start, shown in the context, and again
// after each benchmark's runs, so that a ceiling measured while other
// work held the core is replaced by a better one; the ratio takes the
// best so far.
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

enum class Forma { aleatoria, crescente, decrescente, pequena };

std::vector<std::int32_t> dados(Forma forma, std::int32_t n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(n));
  std::mt19937 g(2026);
  std::uniform_int_distribution<std::int32_t> qualquer(
      std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> pequeno(-1000, 64535);
  // Ascending and descending steps that cover the 32-bit range.
  const std::int64_t intervalo = (std::int64_t{1} << 32) / (n + 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int64_t degrau =
        std::numeric_limits<std::int32_t>::min() +
        intervalo * (forma == Forma::crescente ? i + 1 : n - i);
    v[static_cast<std::size_t>(i)] = forma == Forma::aleatoria ? qualquer(g)
                                     : forma == Forma::pequena
                                         ? pequeno(g)
                                         : static_cast<std::int32_t>(degrau);
  }
  return v;
}

// A ceiling: a vector and lane width, and the best measured so far.
struct Teto {
  const teto::Largura *largura = nullptr; // none for the scalar code
  double melhor = 0;                      // G compare-exchanges/s
};

// What a benchmark sorts with: a kernel through the program's own
// choice of lane width, or the reference; and the ceilings of its two
// lane widths.
struct Alvo {
  const bolha::Nucleo *nucleo; // none: the reference
  Teto *teto32;
  Teto *teto16;
};

void mede(benchmark::State &estado, Alvo alvo, Forma forma) {
  const auto n = static_cast<std::int32_t>(estado.range(0));
  const auto original = dados(forma, n);
  auto v = original;
  // The copy back to the unsorted input is timed too: pausing the timer
  // would cost more than the copy, whose share is small at every size.
  for (auto _ : estado) {
    std::copy(original.begin(), original.end(), v.begin());
    if (alvo.nucleo != nullptr)
      bolha::ordena_com(*alvo.nucleo, v.data(), n);
    else
      bolha::ordena_referencia(v.data(), n);
    benchmark::DoNotOptimize(v.data());
    benchmark::ClobberMemory();
  }
  if (!std::is_sorted(v.begin(), v.end()) ||
      !std::is_permutation(v.begin(), v.end(), original.begin()))
    estado.SkipWithError("the result is not the sorted input");
  const double comparacoes = static_cast<double>(n - 1) * (n - 1);
  estado.counters["compare_exchanges/s"] = benchmark::Counter(
      comparacoes, benchmark::Counter::kIsIterationInvariantRate);
  Teto *t = forma == Forma::pequena ? alvo.teto16 : alvo.teto32;
  if (t->largura != nullptr) {
    t->melhor = std::max(t->melhor, teto::mede(*t->largura).melhor);
    estado.counters["ceiling_G/s"] = t->melhor;
    estado.counters["of_ceiling"] =
        benchmark::Counter(comparacoes / (t->melhor * 1e9),
                           benchmark::Counter::kIsIterationInvariantRate);
  }
}

void registra(const std::string &nome, Alvo alvo) {
  for (const Forma forma : {Forma::aleatoria, Forma::pequena}) {
    auto *b = benchmark::RegisterBenchmark(
        (nome + (forma == Forma::pequena ? "/small" : "/random")).c_str(), mede,
        alvo, forma);
    for (int n : {10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000})
      b->Arg(n);
  }
  benchmark::RegisterBenchmark((nome + "/ascending").c_str(), mede, alvo,
                               Forma::crescente)
      ->Arg(10000);
  benchmark::RegisterBenchmark((nome + "/descending").c_str(), mede, alvo,
                               Forma::decrescente)
      ->Arg(10000);
}

// The ceiling of the vector width a kernel runs on at `bits` a lane,
// measured once here; none for the scalar kernel.
Teto *teto_de(const std::string &nucleo, int bits) {
  auto *t = new Teto; // lives as long as the benchmarks
  // The vetorial kernel runs on the baseline's 128-bit vectors.
  const std::string largura = nucleo != "vetorial" ? nucleo
                              : BOLHA_X86          ? "sse2"
                                                   : "128-bit";
  int quantas = 0;
  const teto::Largura *todas = teto::larguras(quantas);
  for (int i = 0; i < quantas; ++i) {
    if (largura != todas[i].nome || bits != todas[i].bits ||
        !todas[i].disponivel())
      continue;
    const teto::Medida m = teto::mede(todas[i]);
    const teto::Medida c = teto::mede(todas[i], teto::Forma::corrente);
    char texto[160];
    std::snprintf(texto, sizeof texto,
                  "%.1f G compare-exchanges/s (median of 41 runs %.1f); "
                  "in a chain of ten, as a bubble pass makes them, %.1f "
                  "(%.0f %%)",
                  m.melhor, m.mediana, c.melhor, 100 * c.melhor / m.melhor);
    benchmark::AddCustomContext(
        "ceiling " + largura + " " + std::to_string(bits) + "-bit", texto);
    t->largura = &todas[i];
    t->melhor = m.melhor;
  }
  return t;
}

} // namespace

int main(int argc, char **argv) {
  registra("reference", {nullptr, new Teto, new Teto});
  for (const bolha::Nucleo &n : bolha::nucleos())
    if (bolha::disponivel(n, bolha::recursos_da_cpu()))
      registra(n.nome, {&n, teto_de(n.nome, 32), teto_de(n.nome, 16)});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
