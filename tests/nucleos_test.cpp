// Every sort kernel against the reference bubble sort, on the same
// machine: input shapes x sizes, with guard zones on both sides.  Sizes
// run through every count up to a few vector widths past the deepest
// pipeline, where the start, the drain and the short last sweep meet.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formas.hpp"
#include "nucleos.hpp"
#include "ordena.hpp"

namespace {

using teste::Forma;
using teste::Vetor;

std::vector<std::size_t> tamanhos() {
  std::vector<std::size_t> t;
  for (std::size_t n = 0; n <= 300; ++n) // deepest line: 192 passes
    t.push_back(n);
  for (std::size_t n :
       {383U, 384U, 385U, 511U, 512U, 513U, 1000U, 4097U, 10000U})
    t.push_back(n);
  return t;
}

class Nucleos : public testing::TestWithParam<bolha::Nucleo> {};

TEST_P(Nucleos, EqualsTheReferenceOnEveryShapeAndSize) {
  const bolha::Nucleo &nucleo = GetParam();
  if (!nucleo.disponivel())
    GTEST_SKIP() << "this CPU cannot run the " << nucleo.nome << " kernel";

  std::mt19937 g(12345);
  for (Forma forma : teste::TODAS_AS_FORMAS) {
    for (std::size_t n : tamanhos()) {
      if (n >= 4000 && forma != Forma::aleatoria && forma != Forma::extremos)
        continue; // the big sizes only on the shapes that vary most
      SCOPED_TRACE(std::string("shape ") + teste::nome(forma) +
                   ", n = " + std::to_string(n));
      const Vetor dados = teste::gera(forma, n, g);
      Vetor esperado = dados;
      bolha::ordena_array(esperado.data(), static_cast<std::int32_t>(n),
                          std::less<>{});

      const auto r = teste::ordena_entre_guardas(dados, nucleo.ordena);
      ASSERT_EQ(r.resultado, esperado);
      ASSERT_TRUE(r.antes_intacta) << "written before the array";
      ASSERT_TRUE(r.depois_intacta) << "written after the array";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Todos, Nucleos, testing::ValuesIn(bolha::nucleos()),
                         [](const auto &caso) {
                           return std::string(caso.param.nome);
                         });

// The order the table must keep, stated here and not taken from it: the
// choice takes the first kernel the CPU runs, so the widest must come
// first.  A kernel missing from this list fails the test until it is given
// its place.
TEST(NucleoEscolhido, TheTableRunsWidestFirst) {
  const std::vector<std::string> do_mais_largo = {"avx512", "avx2", "sse41",
                                                  "vetorial", "escalar"};
  std::ptrdiff_t anterior = -1;
  for (const bolha::Nucleo &n : bolha::nucleos()) {
    const auto onde =
        std::find(do_mais_largo.begin(), do_mais_largo.end(), n.nome);
    ASSERT_NE(onde, do_mais_largo.end()) << n.nome << " has no stated place";
    const auto posicao = onde - do_mais_largo.begin();
    EXPECT_GT(posicao, anterior) << n.nome << " comes after a narrower one";
    anterior = posicao;
  }
  EXPECT_EQ(std::string(bolha::nucleos().back().nome), "escalar");
}

TEST(NucleoEscolhido, IsTheWidestTheCpuRuns) {
  const bolha::Nucleo &escolhido = bolha::nucleo_escolhido();
  EXPECT_TRUE(escolhido.disponivel());
  for (const bolha::Nucleo &n : bolha::nucleos()) {
    if (&n == &escolhido)
      break;
    EXPECT_FALSE(n.disponivel()) << n.nome << " is wider and runs here";
  }
  Vetor v{3, 1, 2};
  bolha::ordena_array(v.data(), 3);
  EXPECT_EQ(v, (Vetor{1, 2, 3}));
}

} // namespace

namespace bolha {
void PrintTo(const Nucleo &n, std::ostream *os) { *os << n.nome; }
} // namespace bolha
