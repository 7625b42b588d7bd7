// The argument vector that exec and spawn calls take, for the tests and
// the benchmarks that start the program.
#pragma once

#include <string>
#include <vector>

namespace teste {

// Pointers into `palavras`, which must outlive the result, and the null
// pointer that ends the list.
inline std::vector<char *> argv_de(std::vector<std::string> &palavras) {
  std::vector<char *> argv;
  argv.reserve(palavras.size() + 1);
  for (std::string &palavra : palavras)
    argv.push_back(palavra.data());
  argv.push_back(nullptr);
  return argv;
}

} // namespace teste
