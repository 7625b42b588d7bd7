// Time of each sort kernel and of the reference bubble sort, on random
// and descending data.  The result is checked after the timing; a kernel
// that does not sort is reported as an error, not timed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "nucleos.hpp"
#include "ordena.hpp"

namespace {

using Ordena = void (*)(std::int32_t *, std::int32_t);

std::vector<std::int32_t> dados(bool aleatorios, std::int32_t n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(n));
  std::mt19937 g(2026);
  std::uniform_int_distribution<std::int32_t> qualquer(
      std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max());
  for (std::int32_t i = 0; i < n; ++i)
    v[static_cast<std::size_t>(i)] = aleatorios ? qualquer(g) : n - i;
  return v;
}

void mede(benchmark::State &estado, Ordena ordena, bool aleatorios) {
  const auto n = static_cast<std::int32_t>(estado.range(0));
  const auto original = dados(aleatorios, n);
  auto v = original;
  // The copy back to the unsorted input is timed too: pausing the timer
  // would cost more than the copy, whose share is small at every size.
  for (auto _ : estado) {
    std::copy(original.begin(), original.end(), v.begin());
    ordena(v.data(), n);
    benchmark::DoNotOptimize(v.data());
    benchmark::ClobberMemory();
  }
  if (!std::is_sorted(v.begin(), v.end()) ||
      !std::is_permutation(v.begin(), v.end(), original.begin()))
    estado.SkipWithError("the result is not the sorted input");
  const double comparacoes = static_cast<double>(n - 1) * (n - 1);
  estado.counters["compare_exchanges/s"] = benchmark::Counter(
      comparacoes, benchmark::Counter::kIsIterationInvariantRate);
}

void referencia(std::int32_t *a, std::int32_t n) {
  bolha::ordena_array(a, n, std::less<>{});
}

void registra(const std::string &nome, Ordena ordena) {
  for (bool aleatorios : {true, false})
    benchmark::RegisterBenchmark(
        (nome + (aleatorios ? "/random" : "/descending")).c_str(), mede, ordena,
        aleatorios)
        ->Arg(10)
        ->Arg(100)
        ->Arg(1000)
        ->Arg(10000);
}

} // namespace

int main(int argc, char **argv) {
  registra("reference", referencia);
  for (const bolha::Nucleo &n : bolha::nucleos())
    if (n.disponivel())
      registra(n.nome, n.ordena);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
