// Every sort kernel, and every kernel's 16-bit twin, against the reference
// bubble sort, pass by pass: the array after a kernel's first k passes
// must be the reference's after k passes, on every input shape (over the
// whole range of the kernel's element type), with guard zones on both
// sides.  A kernel
// that sorted some other way (std::sort, a pass too many or too few, a
// sweep that starts late) gives the same sorted array in the end but not
// the same array after k passes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if BOLHA_ARM32
#include <sys/auxv.h>
#endif

#include <gtest/gtest.h>

#include "formas.hpp"
#include "ordena/cpu.hpp"
#include "ordena/nucleos.hpp"
#include "ordena/ordena.hpp"
#include "ordena/referencia.hpp"

namespace {

using teste::Dados;
using teste::Forma;

// The pass counts of the lines a kernel's sweep may take, shortest first:
// one vector, a quarter, a half and all of them.
std::set<std::int32_t> linhas(const bolha::Linha &l) {
  return {l.lanes, l.lanes * bolha::vetores_da_fracao(l.vetores, 4),
          l.lanes * bolha::vetores_da_fracao(l.vetores, 2),
          l.lanes * l.vetores};
}

// A kernel, or its 16-bit twin, on elements of type T.
struct Caso {
  bolha::Nucleo nucleo;
  bool curtos; // the twin
};

// cppcheck-suppress unusedFunction ; GoogleTest's printer
void PrintTo(const Caso &c, std::ostream *os) {
  *os << c.nucleo.nome << (c.curtos ? " (16-bit)" : "");
}

// The kernel's first k passes over `dados`, between guard zones, must give
// `esperado` and write nothing outside the array.
template <class T>
void confere(const bolha::Nucleo &nucleo, const std::vector<T> &dados,
             std::int32_t k, const std::vector<T> &esperado) {
  SCOPED_TRACE("after " + std::to_string(k) + " passes");
  const auto r = teste::ordena_entre_zonas(dados, [&](T *a, std::int32_t n) {
    nucleo.faz_passos_para<T>()(a, n, k);
  });
  ASSERT_EQ(r.resultado, esperado);
  ASSERT_TRUE(r.antes_intacta) << "written before the array";
  ASSERT_TRUE(r.depois_intacta) << "written after the array";
}

// Every k for every n up to 300: a few of the deepest line's 384 passes,
// the start, the drain and every shorter last sweep meet here.
template <class T> void ate_300(const bolha::Nucleo &nucleo, Forma forma) {
  std::mt19937 g(12345);
  for (std::int32_t n = 0; n <= 300; ++n) {
    SCOPED_TRACE("n = " + std::to_string(n));
    const std::vector<T> dados =
        teste::gera<T>(forma, static_cast<std::size_t>(n), g);
    std::vector<T> esperado = dados;
    for (std::int32_t k = 0; k == 0 || k < n; ++k) {
      if (k > 0)
        bolha::ordena_referencia(esperado.data(), n, 1);
      confere(nucleo, dados, k, esperado);
      if (testing::Test::HasFatalFailure())
        return;
    }
  }
}

// Larger arrays, where the sweeps run long in the middle of the array:
// the pass counts just below, at and above every multiple of the line's
// passes and of each shorter line's, and the last two, which the program
// runs.  Sweeps keep no state but the array, so the passes from one
// multiple to the next are asked of the kernel from the reference's state
// at the first: the same work as from the start, at a cost linear in the
// number of multiples.  The last two counts run from the start.
template <class T> void ate_10000(const bolha::Nucleo &nucleo, Forma forma) {
  const std::set<std::int32_t> comprimentos = linhas(nucleo.linha_para<T>());
  const std::int32_t K = *comprimentos.rbegin();
  std::mt19937 g(54321);
  for (std::int32_t n : {383, 384, 385, 511, 512, 513, 1000, 4097, 10000}) {
    if (n >= 4000 && forma != Forma::aleatoria && forma != Forma::extremos)
      continue; // the big sizes only on the shapes that vary most
    SCOPED_TRACE("n = " + std::to_string(n));
    const std::vector<T> dados =
        teste::gera<T>(forma, static_cast<std::size_t>(n), g);
    std::vector<T> marco = dados; // the reference after a multiple of K
    std::vector<T> penultimo;     // the reference after n - 2
    for (std::int32_t feitos = 0; feitos < n - 1;) {
      const std::int32_t proximo = std::min(feitos + K, n - 1);
      std::set<std::int32_t> adiante; // passes beyond `feitos` to check
      for (std::int32_t l : comprimentos)
        for (std::int32_t d : {l - 1, l, l + 1})
          if (d > 0 && feitos + d <= n - 1)
            adiante.insert(d);
      adiante.insert(proximo - feitos - 1);
      adiante.insert(proximo - feitos);
      if (feitos == n - 2)
        penultimo = marco;
      std::vector<T> esperado = marco;
      std::vector<T> seguinte; // the reference at the next multiple
      std::int32_t ja = 0;
      for (std::int32_t d : adiante) {
        if (d == 0)
          continue;
        bolha::ordena_referencia(esperado.data(), n, d - ja);
        ja = d;
        SCOPED_TRACE("from " + std::to_string(feitos));
        confere(nucleo, marco, d, esperado);
        if (testing::Test::HasFatalFailure())
          return;
        if (feitos + d == n - 2)
          penultimo = esperado;
        if (feitos + d == proximo)
          seguinte = esperado;
      }
      marco = std::move(seguinte);
      feitos = proximo;
    }
    confere(nucleo, dados, n - 2, penultimo);
    confere(nucleo, dados, n - 1, marco);
  }
}

class Nucleos : public testing::TestWithParam<std::tuple<Caso, Forma>> {
protected:
  void SetUp() override {
    if (!bolha::disponivel(nucleo(), bolha::recursos_da_cpu()))
      GTEST_SKIP() << "this CPU cannot run the " << nucleo().nome << " kernel";
  }
  static const bolha::Nucleo &nucleo() {
    return std::get<0>(GetParam()).nucleo;
  }
  static bool curtos() { return std::get<0>(GetParam()).curtos; }
  static Forma forma() { return std::get<1>(GetParam()); }
};

TEST_P(Nucleos, EveryPassCountUpTo300) {
  if (curtos())
    ate_300<std::int16_t>(nucleo(), forma());
  else
    ate_300<std::int32_t>(nucleo(), forma());
}

TEST_P(Nucleos, PassCountsAroundEverySweepUpTo10000) {
  if (curtos())
    ate_10000<std::int16_t>(nucleo(), forma());
  else
    ate_10000<std::int32_t>(nucleo(), forma());
}

// Every kernel, and the twin of each that has one.
std::vector<Caso> casos() {
  std::vector<Caso> todos;
  for (const bolha::Nucleo &n : bolha::nucleos()) {
    todos.push_back({n, false});
    if (n.faz_passos_curtos != nullptr)
      todos.push_back({n, true});
  }
  return todos;
}

INSTANTIATE_TEST_SUITE_P(
    Todos, Nucleos,
    testing::Combine(testing::ValuesIn(casos()),
                     testing::ValuesIn(teste::TODAS_AS_FORMAS)),
    [](const auto &caso) {
      const Caso &c = std::get<0>(caso.param);
      return std::string(c.nucleo.nome) + (c.curtos ? "_16bit_" : "_") +
             teste::nome(std::get<1>(caso.param));
    });

// The choice takes the first kernel the CPU runs, so the table must run
// from the widest vectors to the narrowest, with the plain kernel, which
// runs anywhere, last; each name once, since the tests and the CPU-model
// checks pick kernels by name.  Among kernels of one width the faster must
// come first: the CPU-model tests check that (Nehalem takes sse41, not
// vetorial).  Every vector kernel has a 16-bit twin.
TEST(NucleoEscolhido, TheTableRunsWidestFirst) {
  std::set<std::string> nomes;
  std::int32_t anterior = std::numeric_limits<std::int32_t>::max();
  for (const bolha::Nucleo &n : bolha::nucleos()) {
    EXPECT_TRUE(nomes.insert(n.nome).second) << n.nome << " twice";
    EXPECT_LE(n.linha.lanes, anterior) << n.nome << " after a narrower one";
    anterior = n.linha.lanes;
    if (n.linha.lanes > 1) {
      EXPECT_NE(n.faz_passos_curtos, nullptr)
          << n.nome << " has no 16-bit twin";
    }
  }
  const bolha::Nucleo &ultimo = bolha::nucleos().back();
  EXPECT_EQ(std::string(ultimo.nome), "escalar");
  EXPECT_EQ(ultimo.linha.lanes, 1);
}

TEST(NucleoEscolhido, IsTheWidestTheCpuRuns) {
  const bolha::Recursos cpu = bolha::recursos_da_cpu();
  const bolha::Nucleo &escolhido = bolha::nucleo_escolhido();
  EXPECT_EQ(&escolhido, &bolha::escolhe(bolha::nucleos(), cpu));
  EXPECT_TRUE(bolha::disponivel(escolhido, cpu));
  for (const bolha::Nucleo &n : bolha::nucleos()) {
    if (&n == &escolhido)
      break;
    EXPECT_FALSE(bolha::disponivel(n, cpu))
        << n.nome << " is wider and runs here";
  }
  Dados v{3, 1, 2};
  bolha::ordena_array(v.data(), 3);
  EXPECT_EQ(v, (Dados{1, 2, 3}));
}

// The choice as a rule of the CPU's features: what each kind of CPU gets,
// its kernel and its twin, on each build that has a choice to make.  The
// x86 sets each add to the one before, as the CPUs that had them did;
// the ARM ones are the two kinds of 32-bit ARM core.  An entry is a
// kernel's name and its twin's (none for the scalar kernel).
struct Escolha {
  const char *nucleo;
  const char *gemeo; // nullptr: no twin
};

struct Cpu {
  const char *nome;
  bolha::Recursos recursos;
  Escolha x86_64; // x86 with baseline vectors
  Escolha i686;   // x86 without them
  Escolha arm32;
};

// cppcheck-suppress unusedFunction ; GoogleTest's printer
void PrintTo(const Cpu &c, std::ostream *os) { *os << c.nome; }

namespace r = bolha::recurso;
constexpr bolha::Recursos NADA{};
constexpr bolha::Recursos PENTIUM4 = r::SSE2;
constexpr bolha::Recursos PENRYN = PENTIUM4 | r::SSE41;
constexpr bolha::Recursos NEHALEM = PENRYN | r::SSE42;
constexpr bolha::Recursos SANDY_BRIDGE = NEHALEM | r::AVX;
constexpr bolha::Recursos HASWELL = SANDY_BRIDGE | r::AVX2;
constexpr bolha::Recursos KNIGHTS_LANDING = HASWELL | r::AVX512F;
constexpr bolha::Recursos SKYLAKE_SP = KNIGHTS_LANDING | r::AVX512BW;

constexpr Escolha ESCALAR{"escalar", nullptr};
constexpr Escolha VETORIAL{"vetorial", "vetorial"};
constexpr Escolha SSE41{"sse41", "sse41"};
constexpr Escolha AVX2{"avx2", "avx2"};
constexpr Escolha AVX512{"avx512", "avx512"};
constexpr Escolha NEON{"neon", "neon"};

// The kernel named, in this build's table.
const bolha::Nucleo *chamado(const char *nome) {
  for (const bolha::Nucleo &n : bolha::nucleos())
    if (std::string(n.nome) == nome)
      return &n;
  return nullptr;
}

class Regra : public testing::TestWithParam<Cpu> {};

TEST_P(Regra, EachCpuGetsItsKernelAndTwin) {
  const Cpu &c = GetParam();
  // The builds whose kernels are fixed give every CPU their baseline's.
  Escolha esperada = BOLHA_VETORIAL ? VETORIAL : ESCALAR;
  if (BOLHA_X86 != 0)
    esperada = BOLHA_VETORIAL ? c.x86_64 : c.i686;
  else if (BOLHA_ARM32 != 0)
    esperada = c.arm32;
  const bolha::Nucleo &escolhido = bolha::escolhe(bolha::nucleos(), c.recursos);
  EXPECT_EQ(std::string(escolhido.nome), esperada.nucleo);
  const bolha::Nucleo *dono = nullptr; // the kernel whose twin it is
  if (esperada.gemeo != nullptr) {
    dono = chamado(esperada.gemeo);
    ASSERT_NE(dono, nullptr) << esperada.gemeo << " is not built here";
  }
  EXPECT_EQ(escolhido.faz_passos_curtos,
            dono != nullptr ? dono->faz_passos_curtos : nullptr)
      << "the twin of " << escolhido.nome << ", not "
      << (esperada.gemeo != nullptr ? esperada.gemeo : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Cpus, Regra,
    testing::Values(
        // Nothing: also an ARM core without NEON (ARM1176).
        Cpu{"none", NADA, VETORIAL, ESCALAR, ESCALAR},
        Cpu{"sse2", PENTIUM4, VETORIAL, ESCALAR, ESCALAR},
        Cpu{"sse41NoSse42Penryn", PENRYN, SSE41, SSE41, ESCALAR},
        Cpu{"sse42", NEHALEM, SSE41, SSE41, ESCALAR},
        Cpu{"avx", SANDY_BRIDGE, SSE41, SSE41, ESCALAR},
        Cpu{"avx2", HASWELL, AVX2, AVX2, ESCALAR},
        Cpu{"avx512fNoBw", KNIGHTS_LANDING, AVX2, AVX2, ESCALAR},
        Cpu{"avx512fBw", SKYLAKE_SP, AVX512, AVX512, ESCALAR},
        // Without AVX-512F no AVX-512 kernel, whatever else is there.
        Cpu{"avx512bwNoF", HASWELL | r::AVX512BW, AVX2, AVX2, ESCALAR},
        Cpu{"armNeon", r::NEON, VETORIAL, ESCALAR, NEON}),
    [](const auto &caso) { return std::string(caso.param.nome); });

#if BOLHA_ARM32
// NEON is the bit the kernel sets for it in AT_HWCAP, and no other.
TEST(NucleoEscolhido, NeonIsItsOwnBitOfTheHwcap) {
  EXPECT_TRUE(bolha::recursos_de_hwcap(HWCAP_ARM_NEON).tem(r::NEON));
  EXPECT_EQ(bolha::recursos_de_hwcap(~HWCAP_ARM_NEON).bits, 0U);
}
#endif

#if BOLHA_X86
// The x86 probe's rule, from the words a CPU and its system answer: each
// feature from its own bit, in a leaf the CPU has, under a system that
// saves the registers it needs.  The bits are the processor manuals',
// written here apart from the probe's <cpuid.h>.
namespace cpuid {
constexpr std::uint32_t SSE2 = 1U << 26;     // leaf 1, EDX
constexpr std::uint32_t SSE41 = 1U << 19;    // leaf 1, ECX
constexpr std::uint32_t SSE42 = 1U << 20;    // leaf 1, ECX
constexpr std::uint32_t OSXSAVE = 1U << 27;  // leaf 1, ECX
constexpr std::uint32_t AVX = 1U << 28;      // leaf 1, ECX
constexpr std::uint32_t AVX2 = 1U << 5;      // leaf 7, EBX
constexpr std::uint32_t AVX512F = 1U << 16;  // leaf 7, EBX
constexpr std::uint32_t AVX512BW = 1U << 30; // leaf 7, EBX
} // namespace cpuid

// XCR0: x87 and SSE state; with AVX's upper halves (YMM); with the
// opmasks and ZMM registers (5, 6, 7) too.
constexpr std::uint64_t SO_SSE = 0x3;
constexpr std::uint64_t COM_YMM = 0x7;
constexpr std::uint64_t COM_ZMM = 0xE7;

// The words of an AVX-512 server CPU (Skylake-SP and after), every bit as
// it answers them, but for the highest leaf and XCR0, which each case
// gives: its other bits must not count.
constexpr bolha::PalavrasX86 XEON{28, 0xFFFA3203, 0x178BFBFD, 0xF1BF07AB,
                                  COM_ZMM};

constexpr bolha::PalavrasX86 com(bolha::PalavrasX86 p, std::uint32_t folhas,
                                 std::uint64_t xcr0) {
  p.folhas = folhas;
  p.xcr0 = xcr0;
  return p;
}

struct Palavras {
  const char *nome;
  bolha::PalavrasX86 palavras;
  bolha::Recursos esperados;
};

// cppcheck-suppress unusedFunction ; GoogleTest's printer
void PrintTo(const Palavras &p, std::ostream *os) { *os << p.nome; }

// The features' names, in the order of their bits, for a failure to read.
std::string por_extenso(bolha::Recursos r) {
  constexpr std::pair<bolha::Recursos, const char *> todos[] = {
      {r::SSE2, "SSE2"},          {r::SSE41, "SSE4.1"},
      {r::SSE42, "SSE4.2"},       {r::AVX, "AVX"},
      {r::AVX2, "AVX2"},          {r::AVX512F, "AVX-512F"},
      {r::AVX512BW, "AVX-512BW"}, {r::NEON, "NEON"}};
  std::string s;
  std::uint32_t vistos = 0;
  for (const auto &[recurso, nome] : todos) {
    vistos |= recurso.bits;
    if (r.tem(recurso))
      s += std::string(s.empty() ? "" : " ") + nome;
  }
  if ((r.bits & ~vistos) != 0)
    s += " and bits " + std::to_string(r.bits & ~vistos);
  return s.empty() ? "nothing" : s;
}

class Sonda : public testing::TestWithParam<Palavras> {};

TEST_P(Sonda, EachFeatureFromItsWordsAndTheStateTheSystemSaves) {
  const Palavras &p = GetParam();
  EXPECT_EQ(por_extenso(bolha::recursos_de_cpuid(p.palavras)),
            por_extenso(p.esperados));
}

constexpr bolha::Recursos ATE_SSE42 = r::SSE2 | r::SSE41 | r::SSE42;
constexpr bolha::Recursos ATE_AVX = ATE_SSE42 | r::AVX;
constexpr bolha::Recursos ATE_AVX2 = ATE_AVX | r::AVX2;
constexpr bolha::Recursos ATE_AVX512 = ATE_AVX2 | r::AVX512F | r::AVX512BW;

INSTANTIATE_TEST_SUITE_P(
    X86, Sonda,
    testing::Values(
        // The highest leaf short of 7 (leaf 7 then answers another
        // leaf's words), at 7 and past it; under a system that saves SSE
        // state alone, AVX's too, and AVX-512's too.
        Palavras{"leaf6SseOnly", com(XEON, 6, SO_SSE), ATE_SSE42},
        Palavras{"leaf6Ymm", com(XEON, 6, COM_YMM), ATE_AVX},
        Palavras{"leaf6Zmm", com(XEON, 6, COM_ZMM), ATE_AVX},
        Palavras{"leaf7SseOnly", com(XEON, 7, SO_SSE), ATE_SSE42},
        Palavras{"leaf7Ymm", com(XEON, 7, COM_YMM), ATE_AVX2},
        Palavras{"leaf7Zmm", com(XEON, 7, COM_ZMM), ATE_AVX512},
        Palavras{"leaf13SseOnly", com(XEON, 13, SO_SSE), ATE_SSE42},
        Palavras{"leaf13Ymm", com(XEON, 13, COM_YMM), ATE_AVX2},
        Palavras{"leaf13Zmm", com(XEON, 13, COM_ZMM), ATE_AVX512},
        // XCR0 means nothing where the system has not enabled it, and
        // with no leaf beyond 0 the CPU has said nothing.
        Palavras{
            "noOsxsave",
            {13, 0xFFFA3203 & ~cpuid::OSXSAVE, 0x178BFBFD, 0xF1BF07AB, COM_ZMM},
            ATE_SSE42},
        Palavras{"noLeaf", com(XEON, 0, COM_ZMM), NADA},
        // Each feature from its own bit, the others clear.
        Palavras{"sse2", {13, 0, cpuid::SSE2, 0, 0}, r::SSE2},
        Palavras{"sse41", {13, cpuid::SSE41, 0, 0, 0}, r::SSE41},
        Palavras{"sse42", {13, cpuid::SSE42, 0, 0, 0}, r::SSE42},
        Palavras{
            "avx", {13, cpuid::OSXSAVE | cpuid::AVX, 0, 0, COM_YMM}, r::AVX},
        Palavras{
            "avx2", {13, cpuid::OSXSAVE, 0, cpuid::AVX2, COM_YMM}, r::AVX2},
        Palavras{"avx512f",
                 {13, cpuid::OSXSAVE, 0, cpuid::AVX512F, COM_ZMM},
                 r::AVX512F},
        Palavras{"avx512bw",
                 {13, cpuid::OSXSAVE, 0, cpuid::AVX512BW, COM_ZMM},
                 r::AVX512BW},
        // What qemu's Haswell answers (the CPU-model tests' avx2 model).
        Palavras{"qemuHaswell",
                 {13, 0xFED83203, 0x078BFBFD, 0x000003A9, COM_YMM},
                 ATE_AVX2}),
    [](const auto &caso) { return std::string(caso.param.nome); });
#endif

// Run under an emulated CPU model, the test is told which kernel that CPU
// must get (BOLHA_NUCLEO_ESPERADO); a check for the wrong feature would
// pick a kernel the CPU cannot run, or a narrower one than it can.
TEST(NucleoEscolhido, IsTheOneThisCpuModelMustTake) {
  const char *esperado = std::getenv("BOLHA_NUCLEO_ESPERADO");
  if (esperado == nullptr)
    GTEST_SKIP() << "not run under a CPU model";
  EXPECT_EQ(std::string(bolha::nucleo_escolhido().nome), esperado);
}

} // namespace

namespace bolha {
void PrintTo(const Nucleo &n, std::ostream *os) { *os << n.nome; }
} // namespace bolha
