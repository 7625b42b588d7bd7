// Input shapes that have broken sorts before, and a way to run a sort on
// them with guard zones around the array.  Shared by the tests of the
// reference sort and of the kernels.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace teste {

using Dados = std::vector<std::int32_t>;

enum class Forma {
  aleatoria,
  crescente,
  decrescente,
  constante,
  poucos_valores,
  extremos,
  maximo_no_fim,
};

inline constexpr std::array TODAS_AS_FORMAS{
    Forma::aleatoria,    Forma::crescente,      Forma::decrescente,
    Forma::constante,    Forma::poucos_valores, Forma::extremos,
    Forma::maximo_no_fim};

inline const char *nome(Forma forma) {
  switch (forma) {
  case Forma::aleatoria:
    return "random";
  case Forma::crescente:
    return "sorted";
  case Forma::decrescente:
    return "descending";
  case Forma::constante:
    return "constant";
  case Forma::poucos_valores:
    return "fewdistinct";
  case Forma::extremos:
    return "extremes";
  case Forma::maximo_no_fim:
    return "maxlast";
  }
  return "?";
}

// n elements of the shape, over the whole range of T (int32_t, or int16_t
// for the kernels' 16-bit twins; n up to 10000 keeps the ascending and
// descending shapes inside int16_t).
template <class T = std::int32_t>
std::vector<T> gera(Forma forma, std::size_t n, std::mt19937 &g) {
  constexpr auto MINIMO = std::numeric_limits<T>::min();
  constexpr auto MAXIMO = std::numeric_limits<T>::max();
  std::uniform_int_distribution<T> qualquer(MINIMO, MAXIMO);
  std::uniform_int_distribution<int> quatro(0, 3);
  std::vector<T> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto k = static_cast<T>(i);
    switch (forma) {
    case Forma::aleatoria:
      v[i] = qualquer(g);
      break;
    case Forma::crescente:
      v[i] = static_cast<T>(k - 1000);
      break;
    case Forma::decrescente:
      v[i] = static_cast<T>(1000 - k);
      break;
    case Forma::constante:
      v[i] = 7;
      break;
    case Forma::poucos_valores:
      v[i] = static_cast<T>(quatro(g) - 1);
      break;
    case Forma::extremos: // the sentinel values themselves, and neighbours
      v[i] = std::array<T, 4>{
          MINIMO, MAXIMO, static_cast<T>(MINIMO + 1),
          static_cast<T>(MAXIMO - 1)}[static_cast<std::size_t>(quatro(g))];
      break;
    case Forma::maximo_no_fim:
      v[i] = i + 1 == n ? MAXIMO : static_cast<T>(qualquer(g) / 2);
      break;
    }
  }
  return v;
}

template <class T> struct EntreZonas {
  std::vector<T> resultado;
  bool antes_intacta;  // nothing was written before the array
  bool depois_intacta; // nothing was written after it
};

// Sorts a copy of `dados` with `ordena(pointer, count)`, placed between
// two guard zones of a mark value, and reports the result and the zones.
template <class T, class Ordena>
EntreZonas<T> ordena_entre_zonas(const std::vector<T> &dados, Ordena ordena) {
  constexpr std::size_t ZONA = 64;
  constexpr auto MARCA = static_cast<T>(0x5eadbeef);
  // Built by appending: GCC 12 warns wrongly (-Wstringop-overflow) on a
  // std::copy into the middle of the vector once inlined.
  std::vector<T> memoria(ZONA, MARCA);
  memoria.insert(memoria.end(), dados.begin(), dados.end());
  memoria.insert(memoria.end(), ZONA, MARCA);
  const auto inicio = memoria.begin() + ZONA;
  ordena(memoria.data() + ZONA, static_cast<std::int32_t>(dados.size()));
  const auto intacta = [](auto de, auto ate) {
    return std::all_of(de, ate, [](T x) { return x == MARCA; });
  };
  const auto fim = inicio + static_cast<std::ptrdiff_t>(dados.size());
  return {std::vector<T>(inicio, fim), intacta(memoria.begin(), inicio),
          intacta(fim, memoria.end())};
}

} // namespace teste
