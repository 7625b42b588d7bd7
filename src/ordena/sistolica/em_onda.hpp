// The sweep for instruction sets with 16 vector registers, where SemFila's
// two registers a stage hold too few stages (AVX2, SSE4.1, and SSE2's
// 16-bit lanes).
//
// Contract: EmOnda<T, W, VETORES_POR_GRUPO, ...>::varre<M>(a, n, passos)
// makes `passos` (1 <= passos <= M * W) bubble passes over a[0 .. n) on a
// line of M vectors of W lanes (sistolica.hpp).
//
// Here an element goes through a group of VETORES_POR_GRUPO vectors of its
// lane in one step (vector v's output is vector v + 1's input at once), so
// only the first stage of a group needs a register for its input: the
// registers hold M carries and one input per group, and M can be nearly
// twice as large.  (Groups, rather than one run through all M vectors,
// keep the chain that a step adds short enough for the processor to
// overlap the steps.)  At the end of a step the last vector's output moves
// one lane down, as in SemFila (desce_um): its lane 0 has left the line
// and is written straight to its place, and the next element of the
// stream comes in at the top lane.  That vector is the next input of
// vector 0, for the stages of the lane below; it waits W steps in the
// waiting line, in memory, so that the chain it closes (the shift, a store
// and a load) is never what a step waits for.
//
// Invariant: between two stages of a lane there is a queue of fixed
// length, none inside a group, one step between groups
// (entrada_do_grupo_) and W steps from the last vector to the first
// (Espera, one slot for each step of a round), so every stage sees its
// predecessor's stream in order, and the line makes the passes of
// sistolica.hpp.  Step e of a round, for 2 groups of 3:
//
//   Espera slot e --> v0 -> v1 -> v2 --> entrada_do_grupo_[1], for step e + 1
//   (the output of      (group 0)
//    W steps ago)   entrada_do_grupo_[1] --> v3 -> v4 -> v5 --> output
//                   (group 0's, a step ago)   (group 1)
//
//   output: lane 0 -> a[s - atraso]; one lane down, a[s] at the top
//           -> Espera slot e, vector 0's input a round later
//
// Cost of a sweep of M vectors in G = ceil(M / VETORES_POR_GRUPO) groups
// over n elements: n + W * (W + G - 1) + passos steps, rounded up to a
// multiple of W (an element spends W + G - 1 steps on each of the W
// lanes), which is more than SemFila's n + 2 * M * W when W + G - 1 > M:
// AVX2's 16-bit twin, 16 lanes on 12 vectors in groups of 4, sweeps
// n + 16 * 18 + 192 = n + 480, its 32-bit kernel n + 80 + 96 = n + 176.
// Each step: M mins, M maxes, G - 1 group inputs handed on, one lane
// shift with the next element (desce_um, or in the memory form a store of
// the output, a store of the element and a load) and a store of one
// element.  Registers: M carries and G - 1 group inputs.  Storage, on the
// stack: the M carries, the G group inputs, the waiting line (W vectors,
// or W slots of two in the memory form) and percorre's bounce buffers.
// The same internal-linkage rule as blocos.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ordena/sistolica/blocos.hpp"
#include "ordena/sistolica/cargas.hpp"
#include "ordena/sistolica/percorre.hpp"

namespace bolha {
namespace {

constexpr int no_maximo(int x, int limite) { return x < limite ? x : limite; }

// How a step's output moves one lane down into the waiting line.
// embaralhada: with desce_um, a shuffle.  pela_memoria: stored whole,
// the next element stored after it, and loaded back from one element
// further on, so that the load makes the shift: a load and two stores in
// place of AVX2's two shuffles and the registers they take.  Which is
// faster depends on the set and the lane width, so each kernel chooses
// (nucleo_*.cpp; doc/desempenho.md): on SSE4.1's 32-bit lanes a round is
// only 4 steps, which brings the load back soon after the stores it
// reads.
enum class Descida { embaralhada, pela_memoria };

// Where a step's finished element, its output's lane 0, is written from.
// do_vetor: stored from the vector register.  da_vaga, in the memory form
// only: copied from the waiting slot that the whole output has just been
// stored to, by a load and a store of the integer unit.  A 16-bit lane
// leaves the register by an extract (pextrw), probably on the vector
// unit that the mins and maxes need, so AVX2's 16-bit twin takes the
// copy.  32-bit lanes, whose lane 0 is one plain store (movd), and
// SSE4.1's twin, whose rate is bounded by how many instructions a cycle
// the core issues, keep the store from the register.
enum class Feito { do_vetor, da_vaga };

// The waiting line: W vectors, each a step's output one lane down with
// the stream's next element at the top, to be vector 0's input a round
// later.  Kept apart from the line's carries: in the same object, the
// memory form's element stores made GCC keep the carries in memory.
template <class T, int W, Descida D> class Espera;

template <class T, int W> class Espera<T, W, Descida::embaralhada> {
public:
  Espera() {
    for (int e = 0; e < W; ++e)
      vetor_[e] = todos<T, W>(menos_infinito<T>);
  }
  [[gnu::always_inline]] Vetor<T, W> tira(int e) const { return vetor_[e]; }
  [[gnu::always_inline]] void poe(int e, Vetor<T, W> saida, T proximo) {
    vetor_[e] = desce_um<T, W>(saida, proximo);
  }

private:
  Vetor<T, W> vetor_[W];
};

template <class T, int W> class Espera<T, W, Descida::pela_memoria> {
public:
  Espera() {
    for (int e = 0; e < W; ++e)
      for (int k = 0; k < 2 * W; ++k)
        vaga_[e][k] = menos_infinito<T>;
  }
  // Lanes 1 .. W of the slot: the output's lanes 1 .. W - 1 and then the
  // element stored after them.  (The slot is two vectors long and aligned
  // to them, so a vector of up to 32 bytes is loaded from one cache line.)
  [[gnu::always_inline]] Vetor<T, W> tira(int e) const {
    Vetor<T, W> x;
    __builtin_memcpy(&x, &vaga_[e][1], sizeof x);
    return x;
  }
  [[gnu::always_inline]] void poe(int e, Vetor<T, W> saida, T proximo) {
    __builtin_memcpy(&vaga_[e][0], &saida, sizeof saida);
    vaga_[e][W] = proximo;
  }
  // Lane 0 of what poe stored last in slot e, read back from memory: a
  // plain read the compiler would take from the vector register instead.
  [[gnu::always_inline]] T feito(int e) const {
    return *static_cast<const volatile T *>(&vaga_[e][0]);
  }

private:
  alignas(2 * sizeof(Vetor<T, W>)) T vaga_[W][2 * W];
};

template <class T, int W, int VETORES_POR_GRUPO,
          Descida DESCIDA = Descida::embaralhada, Feito FEITO = Feito::do_vetor>
struct EmOnda {
  using Elemento = T;
  static constexpr int LANES = W;
  static_assert(FEITO == Feito::do_vetor || DESCIDA == Descida::pela_memoria);

  // The line of M vectors and its state between steps.
  template <int M> class Estagios {
  public:
    static constexpr int POR_GRUPO = no_maximo(VETORES_POR_GRUPO, M);
    static constexpr int GRUPOS = (M + POR_GRUPO - 1) / POR_GRUPO;
    static_assert(M >= 1 && W >= 2 && POR_GRUPO >= 1);

    // Steps from taking an element in to finishing it, less the passes:
    // W before each of the W lanes, and one more for each of the
    // GRUPOS - 1 group boundaries of a lane.
    static constexpr std::ptrdiff_t TRAVESSIA =
        std::ptrdiff_t{W} * (W + GRUPOS - 1);

    // A line that makes `passos` of its M * W passes, with its waiting
    // line in `espera`.
    Estagios(std::ptrdiff_t passos, Espera<T, W, DESCIDA> &espera)
        : espera_(espera) {
      prepara_cargas<T, W, M>(carga_, passos);
      for (int g = 0; g < GRUPOS; ++g)
        entrada_do_grupo_[g] = todos<T, W>(menos_infinito<T>);
    }

    // W steps: takes in fonte[0 .. W) and writes the W elements they
    // finish to destino[0 .. W).
    [[gnu::always_inline]] void rodada(const T *fonte, T *destino) {
#pragma GCC unroll 64
      for (int e = 0; e < W; ++e)
        etapa(e, fonte + e, destino + e);
    }

  private:
    // Step e of a round: the vector that waited W steps crosses the line;
    // its lane 0 is finished, and *proximo comes in at the top for the
    // next round.  (From the register, *proximo is read after the store of
    // lane 0, as written: read before it, the compiler keeps it in a
    // register the step needs.  From the slot, lane 0 can only be read
    // once the slot is stored.)
    [[gnu::always_inline]] void etapa(int e, const T *proximo, T *feito) {
      const Vetor<T, W> saida = atravessa(espera_.tira(e));
      // Lane 0 alone: a plain store of one element.
      if constexpr (FEITO == Feito::do_vetor)
        __builtin_memcpy(feito, &saida, sizeof *feito);
      espera_.poe(e, saida, *proximo);
      if constexpr (FEITO == Feito::da_vaga)
        *feito = espera_.feito(e);
    }

    // x through the line in one step, group after group; each group after
    // the first takes the input its predecessor handed on a step ago.
    [[gnu::always_inline]] Vetor<T, W> atravessa(Vetor<T, W> x) {
      x = grupo(0, x);
#pragma GCC unroll 64
      for (int g = 1; g < GRUPOS; ++g) {
        const Vetor<T, W> anterior = entrada_do_grupo_[g];
        entrada_do_grupo_[g] = x;
        x = grupo(g, anterior);
      }
      return x;
    }

    // x through the vectors of group g, each vector's output the next
    // one's input; returns the last one's output.
    [[gnu::always_inline]] Vetor<T, W> grupo(int g, Vetor<T, W> x) {
      const int fim = no_maximo((g + 1) * POR_GRUPO, M);
#pragma GCC unroll 64
      for (int v = g * POR_GRUPO; v < fim; ++v) {
        x = troca<T, W>(carga_[v], x);
      }
      return x;
    }

    Vetor<T, W> carga_[M];                 // the carry of each stage
    Vetor<T, W> entrada_do_grupo_[GRUPOS]; // each group's input, a step old
    Espera<T, W, DESCIDA> &espera_;        // vector 0's next inputs, a round
  };

  // Makes `passos` (1 <= passos <= M * W) bubble passes over a[0 .. n).
  // Never inlined, so that the sweep's loop has the registers to itself:
  // inlined into the line's loop, GCC 12 spilled carries in it.
  template <int M>
  [[gnu::noinline]] static void varre(T *a, std::ptrdiff_t n,
                                      std::ptrdiff_t passos) {
    Espera<T, W, DESCIDA> espera;
    Estagios<M> estagios(passos, espera);
    // The round that takes in a[s] finishes a[s - atraso], at least W
    // places behind, as percorre needs.
    percorre<T, W>(a, n, Estagios<M>::TRAVESSIA + passos, estagios);
  }
};

} // namespace
} // namespace bolha
