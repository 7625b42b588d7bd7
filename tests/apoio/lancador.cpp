// Starts a program as lancador.hpp says: for the tests of the wait for
// Enter at the end of a run, which must not happen in any of these
// starts.
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include "lancador.hpp"

namespace {

bool modo(const char *nome, DWORD &criacao, bool &herdada) {
  using namespace teste::partida;
  herdada = std::strcmp(nome, HERDADA) == 0;
  criacao = 0;
  if (std::strcmp(nome, SEM_JANELA) == 0)
    criacao = CREATE_NO_WINDOW;
  else if (std::strcmp(nome, DESLIGADA) == 0)
    criacao = DETACHED_PROCESS;
  else if (std::strcmp(nome, CONSOLE_NOVO) == 0)
    criacao = CREATE_NEW_CONSOLE;
  else if (!herdada)
    return false;
  return true;
}

} // namespace

int main(int argc, char **argv) {
  DWORD criacao = 0;
  bool herdada = false;
  if (argc != 4 || !modo(argv[1], criacao, herdada))
    return teste::NAO_INICIOU;
  const DWORD segundos = std::strtoul(argv[2], nullptr, 10);
  // The handles the test gave, before a console of the launcher's own
  // takes their place.
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  // A console of its own, whatever the launcher had (under wine, started
  // from a Unix shell, it has none that AllocConsole would replace).
  if (herdada) {
    (void)FreeConsole();
    if (!AllocConsole())
      return teste::NAO_INICIOU;
  }
  std::string linha = std::string("\"") + argv[3] + '"';
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, linha.data(), nullptr, nullptr, TRUE, criacao,
                      nullptr, nullptr, &si, &pi))
    return teste::NAO_INICIOU;
  CloseHandle(pi.hThread);
  if (WaitForSingleObject(pi.hProcess, segundos * 1000) != WAIT_OBJECT_0) {
    // Nothing of it may outlive the test: it holds the test's files.
    (void)TerminateProcess(pi.hProcess, teste::NAO_TERMINOU);
    (void)WaitForSingleObject(pi.hProcess, 10000);
    return teste::NAO_TERMINOU;
  }
  DWORD status = 0;
  if (!GetExitCodeProcess(pi.hProcess, &status))
    return teste::NAO_INICIOU;
  return static_cast<int>(status);
}
