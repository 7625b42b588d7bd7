// The machine's ceiling for the sort kernels: how many signed 32-bit
// compare-exchanges (one min and one max in every lane) it makes a second
// at each vector width, and how many 16-bit ones for the kernels' 16-bit
// twins, with enough independent chains that only the throughput of min
// and max bounds them, not their latency.
#pragma once

namespace teto {

// The ceiling's own shape, independent chains of one min and one max, or
// a chain of compare-exchanges that one element goes through in a round,
// the shape of a bubble pass (teto.cpp), to show what the dependence
// between stages leaves of the ceiling.
enum class Forma { independentes, corrente };

struct Largura {
  const char *nome;            // the instruction set that gives the width
  int bits;                    // of a lane: 32, or 16 for the twins
  int lanes;                   // lanes per instruction
  double (*mede)(long, Forma); // G compare-exchanges/s over so many rounds
  bool (*disponivel)();        // whether this CPU has it
};

// sse2 (32-bit min and max made of a compare and masks), sse41, avx2 and
// avx512 on x86; the 128-bit vectors elsewhere; each at 32 and 16 bits.
const Largura *larguras(int &quantas);

// The ceiling from many short runs, in G compare-exchanges/s.  Work
// that shares the core slows some runs and not others, so the best is the
// machine's own figure; the median, beside it, shows how much the load
// took away.  About 20 ms in all.
struct Medida {
  double melhor;
  double mediana;
};
Medida mede(const Largura &largura, Forma forma = Forma::independentes);

} // namespace teto
