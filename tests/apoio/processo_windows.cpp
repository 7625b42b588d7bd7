#include <stdexcept>
#include <string>
#include <thread>

#include <windows.h>

#include "lancador.hpp"
#include "processo.hpp"
#include "textos.hpp"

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

void em(HANDLE h, std::int64_t onde) {
  LARGE_INTEGER distancia{};
  distancia.QuadPart = onde;
  if (!SetFilePointerEx(h, distancia, nullptr, FILE_BEGIN))
    throw std::runtime_error("SetFilePointerEx");
}

std::string conteudo(HANDLE h, std::int64_t desde = 0) {
  em(h, desde);
  std::string texto;
  char bloco[65536];
  DWORD n = 0;
  while (ReadFile(h, bloco, sizeof bloco, &n, nullptr) && n > 0)
    texto.append(bloco, n);
  return texto;
}

// bolha.exe and the launcher stand in the tests' own folder.
std::string ao_lado(const char *nome) {
  char caminho[MAX_PATH + 1];
  const DWORD n = GetModuleFileNameA(nullptr, caminho, sizeof caminho);
  if (n == 0 || n >= sizeof caminho)
    throw std::runtime_error("GetModuleFileName");
  std::string p(caminho, n);
  return p.substr(0, p.find_last_of("\\/") + 1) + nome;
}

std::string programa() { return ao_lado("bolha.exe"); }

// Quoted: the path may hold spaces.
std::string citado(const std::string &caminho) { return '"' + caminho + '"'; }

// Another handle to the same open file (so it shares the file position),
// with only the given rights, for the child to inherit.
HANDLE com_direitos(HANDLE h, DWORD direitos) {
  HANDLE copia = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copia,
                       direitos, TRUE, 0))
    throw std::runtime_error("DuplicateHandle");
  return copia;
}

// A file holding `texto` at `onde`, with a hole before it, positioned at
// `onde`.
HANDLE com_o_texto(const std::string &texto, std::int64_t onde = 0) {
  const HANDLE h = temporario(GENERIC_READ | GENERIC_WRITE);
  em(h, onde);
  DWORD escritos = 0;
  if (!WriteFile(h, texto.data(), static_cast<DWORD>(texto.size()), &escritos,
                 nullptr) ||
      escritos != texto.size()) {
    CloseHandle(h);
    throw SemArquivoEsparso("writing the input at " + std::to_string(onde));
  }
  em(h, onde);
  return h;
}

HANDLE inicia(HANDLE entrada, HANDLE saida, HANDLE erros,
              const std::string &comando = citado(programa())) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = entrada;
  si.hStdOutput = saida;
  si.hStdError = erros;
  PROCESS_INFORMATION pi{};
  // Wine, loaded by a parallel test run, once failed to start a process
  // that started at the next try: a few tries, and the errors of each
  // in the failure.
  std::string falhas;
  for (int tentativa = 0; tentativa < 5; ++tentativa) {
    std::string linha = comando; // CreateProcess may write to it
    if (CreateProcessA(nullptr, linha.data(), nullptr, nullptr, TRUE, 0,
                       nullptr, nullptr, &si, &pi)) {
      CloseHandle(pi.hThread);
      return pi.hProcess;
    }
    falhas += ' ' + std::to_string(GetLastError());
    Sleep(200);
  }
  throw std::runtime_error("cannot start " + comando + ": errors" + falhas);
}

int espera(HANDLE processo) {
  WaitForSingleObject(processo, INFINITE);
  DWORD codigo = 0;
  return GetExitCodeProcess(processo, &codigo) ? static_cast<int>(codigo) : -1;
}

// Writes only at the end of the file.
constexpr DWORD SO_ACRESCENTA =
    FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

// Runs `linha` as executa says for the program.
Execucao roda(const std::string &linha, const std::string &entrada, Saida saida,
              Entrada modo, std::int64_t onde) {
  const Alca in(com_o_texto(entrada, onde));
  const Alca out(temporario(GENERIC_READ | GENERIC_WRITE));
  const Alca err(temporario(GENERIC_READ | GENERIC_WRITE));
  // The pipe's writer: the input, then the pipe closed behind it.
  std::thread escritor;
  HANDLE tubo = nullptr;
  if (modo == Entrada::por_tubo) {
    SECURITY_ATTRIBUTES herdavel{sizeof herdavel, nullptr, TRUE};
    HANDLE escrita = nullptr;
    if (!CreatePipe(&tubo, &escrita, &herdavel, 0))
      throw std::runtime_error("CreatePipe");
    SetHandleInformation(escrita, HANDLE_FLAG_INHERIT, 0);
    escritor = std::thread([escrita, &entrada] {
      DWORD n = 0;
      for (std::size_t feito = 0; feito < entrada.size(); feito += n)
        if (!WriteFile(escrita, entrada.data() + feito,
                       static_cast<DWORD>(entrada.size() - feito), &n, nullptr))
          break;
      CloseHandle(escrita);
    });
  }
  const Alca in_do_programa(
      modo == Entrada::por_tubo ? tubo
      : modo == Entrada::ilegivel
          ? com_direitos(in.h, FILE_WRITE_DATA | FILE_READ_ATTRIBUTES |
                                   SYNCHRONIZE) // every read fails
      : saida == Saida::erros_pela_entrada
          ? com_direitos(in.h, GENERIC_READ | GENERIC_WRITE)
          : com_direitos(in.h, GENERIC_READ));
  const Alca out_do_programa(
      saida == Saida::falha // opened for reading: every write fails
          ? temporario(GENERIC_READ)
          : saida == Saida::na_entrada ? com_direitos(in.h, SO_ACRESCENTA)
                                       : com_direitos(out.h, GENERIC_WRITE));
  const Alca err_do_programa(saida == Saida::erros_na_entrada
                                 ? com_direitos(in.h, SO_ACRESCENTA)
                             : saida == Saida::erros_lidos_da_entrada
                                 ? com_direitos(in.h, GENERIC_READ)
                                 : com_direitos(err.h, GENERIC_WRITE));
  const Alca processo(inicia(in_do_programa.h, out_do_programa.h,
                             saida == Saida::junto_com_erros ? out_do_programa.h
                             : saida == Saida::erros_pela_entrada
                                 ? in_do_programa.h
                                 : err_do_programa.h,
                             linha));
  Execucao e;
  e.status = espera(processo.h);
  if (escritor.joinable())
    escritor.join();
  e.saida = conteudo(out.h);
  e.erros = conteudo(err.h);
  // The program's standard input shared this handle's file position:
  // that is where the program left the input.
  LARGE_INTEGER agora{};
  if (!SetFilePointerEx(in.h, LARGE_INTEGER{}, &agora, FILE_CURRENT))
    throw std::runtime_error("SetFilePointerEx");
  e.resto = conteudo(in.h, agora.QuadPart);
  e.arquivo_de_entrada = conteudo(in.h, onde);
  return e;
}

} // namespace

std::vector<std::string> comando_do_programa() { return {programa()}; }

bool ctrl_z_termina_a_entrada() { return true; }

std::string como_texto(const std::string &texto) {
  return textos::com_crlf(texto);
}

Execucao executa(const std::string &entrada, Saida saida, Entrada modo,
                 std::int64_t onde) {
  return roda(citado(programa()), entrada, saida, modo, onde);
}

Execucao executa_lancado(const std::string &entrada, const char *modo,
                         Entrada como, const char *alcas) {
  return roda(citado(ao_lado("lancador.exe")) + ' ' + modo + ' ' + alcas + ' ' +
                  std::to_string(SEGUNDOS) + ' ' + citado(programa()),
              entrada, Saida::capturada, como, 0);
}

std::string erros_de_dois_ao_mesmo_tempo(const std::string &entrada) {
  const Alca in1(com_o_texto(entrada));
  const Alca in2(com_o_texto(entrada));
  SECURITY_ATTRIBUTES herdavel{sizeof herdavel, nullptr, TRUE};
  const Alca nulo(CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &herdavel,
                              OPEN_EXISTING, 0, nullptr));
  // A pipe, read here as the programs write: wine does not append to a
  // file atomically, as Windows does.  Wine can split a write to a full
  // pipe, so the pipe is made large enough to hold all that both write.
  constexpr DWORD TUDO_CABE = DWORD{8} << 20;
  HANDLE leitura = nullptr;
  HANDLE escrita = nullptr;
  if (!CreatePipe(&leitura, &escrita, &herdavel, TUDO_CABE))
    throw std::runtime_error("CreatePipe");
  const Alca ponta_de_leitura(leitura);
  Alca ponta_de_escrita(escrita);
  SetHandleInformation(leitura, HANDLE_FLAG_INHERIT, 0);
  std::string erros;
  std::thread leitor([&] {
    char bloco[65536];
    DWORD n = 0;
    while (ReadFile(leitura, bloco, sizeof bloco, &n, nullptr) && n > 0)
      erros.append(bloco, n);
  });
  const Alca um(inicia(in1.h, nulo.h, escrita));
  const Alca outro(inicia(in2.h, nulo.h, escrita));
  // Only the programs hold the writing end now: the pipe ends with them.
  CloseHandle(escrita);
  ponta_de_escrita.h = INVALID_HANDLE_VALUE;
  espera(um.h);
  espera(outro.h);
  leitor.join();
  return erros;
}

} // namespace teste
