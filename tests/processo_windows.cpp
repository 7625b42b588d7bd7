#include <stdexcept>

#include <windows.h>

#include "processo.hpp"

namespace teste {
namespace {

// Closes a handle when it goes out of scope.
struct Alca {
  HANDLE h = INVALID_HANDLE_VALUE;
  Alca() = default;
  explicit Alca(HANDLE alca) : h(alca) {}
  Alca(const Alca &) = delete;
  Alca &operator=(const Alca &) = delete;
  ~Alca() {
    if (h != INVALID_HANDLE_VALUE && h != nullptr)
      CloseHandle(h);
  }
};

// A temporary file the child inherits, gone when the last handle closes.
// Files rather than pipes: the program may write megabytes before it
// reads anything, and a file never fills up and blocks it.
HANDLE temporario(DWORD acesso) {
  char pasta[MAX_PATH + 1];
  char nome[MAX_PATH + 1];
  if (GetTempPathA(sizeof pasta, pasta) == 0 ||
      GetTempFileNameA(pasta, "bol", 0, nome) == 0)
    throw std::runtime_error("no temporary file name");
  SECURITY_ATTRIBUTES herdavel{sizeof herdavel, nullptr, TRUE};
  const HANDLE h = CreateFileA(
      nome, acesso, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      &herdavel, CREATE_ALWAYS,
      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot create a temporary file");
  return h;
}

void do_inicio(HANDLE h) {
  if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
    throw std::runtime_error("SetFilePointer");
}

std::string conteudo(HANDLE h) {
  do_inicio(h);
  std::string texto;
  char bloco[65536];
  DWORD n = 0;
  while (ReadFile(h, bloco, sizeof bloco, &n, nullptr) && n > 0)
    texto.append(bloco, n);
  return texto;
}

// bolha.exe stands in the tests' own folder.
std::string programa() {
  char caminho[MAX_PATH + 1];
  const DWORD n = GetModuleFileNameA(nullptr, caminho, sizeof caminho);
  if (n == 0 || n >= sizeof caminho)
    throw std::runtime_error("GetModuleFileName");
  std::string p(caminho, n);
  return p.substr(0, p.find_last_of("\\/") + 1) + "bolha.exe";
}

} // namespace

std::vector<std::string> comando_do_programa() { return {programa()}; }

bool ctrl_z_termina_a_entrada() { return true; }

std::string como_texto(const std::string &texto) {
  std::string r;
  for (char c : texto) {
    if (c == '\n')
      r += '\r';
    r += c;
  }
  return r;
}

Execucao executa(const std::string &entrada, Saida saida) {
  const Alca in(temporario(GENERIC_READ | GENERIC_WRITE));
  const Alca out(temporario(GENERIC_READ | GENERIC_WRITE));
  const Alca err(temporario(GENERIC_READ | GENERIC_WRITE));
  // A handle opened for reading only: every write to it fails.
  const Alca recusa(saida == Saida::recusada ? temporario(GENERIC_READ)
                                             : INVALID_HANDLE_VALUE);
  DWORD escritos = 0;
  if (!WriteFile(in.h, entrada.data(), static_cast<DWORD>(entrada.size()),
                 &escritos, nullptr) ||
      escritos != entrada.size())
    throw std::runtime_error("writing the input");
  do_inicio(in.h);

  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in.h;
  si.hStdOutput = saida == Saida::recusada ? recusa.h : out.h;
  si.hStdError = saida == Saida::junto_com_erros ? si.hStdOutput : err.h;
  std::string linha = '"' + programa(); // quoted: the path may hold spaces
  linha += '"';
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, linha.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &si, &pi))
    throw std::runtime_error("cannot start " + linha);
  const Alca processo(pi.hProcess);
  const Alca linha_de_execucao(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD codigo = 0;
  Execucao e;
  if (GetExitCodeProcess(pi.hProcess, &codigo))
    e.status = static_cast<int>(codigo);
  e.saida = conteudo(out.h);
  e.erros = conteudo(err.h);
  return e;
}

} // namespace teste
