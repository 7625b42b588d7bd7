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

std::string tudo(HANDLE h) {
  std::string texto;
  char bloco[4096];
  DWORD n = 0;
  while (ReadFile(h, bloco, sizeof bloco, &n, nullptr) && n > 0)
    texto.append(bloco, n);
  return texto;
}

bool envia(HANDLE h, const std::string &texto) {
  DWORD n = 0;
  return WriteFile(h, texto.data(), static_cast<DWORD>(texto.size()), &n,
                   nullptr) &&
         n == texto.size();
}

// UTF-8 to UTF-16 and back, with the system's own conversions: the
// launcher types and reads the console in wide characters, so that what
// it compares is what a person sees, in any code page.
std::wstring largo(const std::string &texto) {
  std::wstring w(texto.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, texto.data(),
                                    static_cast<int>(texto.size()), w.data(),
                                    static_cast<int>(w.size()));
  w.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return w;
}

std::string utf8(const std::wstring &w) {
  std::string texto(3 * w.size(), '\0');
  const int n = WideCharToMultiByte(
      CP_UTF8, 0, w.data(), static_cast<int>(w.size()), texto.data(),
      static_cast<int>(texto.size()), nullptr, nullptr);
  texto.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return texto;
}

// What the console's screen shows, from its top to the cursor, in UTF-8:
// its width on a line of its own, then each row without the blanks after
// its last character.
std::string tela() {
  const HANDLE h = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (h == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(h, &info))
    return {};
  std::string texto = std::to_string(info.dwSize.X) + '\n';
  const auto largura = static_cast<DWORD>(info.dwSize.X);
  std::wstring linha(largura, L' ');
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD n = 0;
    if (!ReadConsoleOutputCharacterW(h, linha.data(), largura, COORD{0, y}, &n))
      break;
    std::wstring vista(linha, 0, n);
    vista.erase(vista.find_last_not_of(L' ') + 1);
    texto += utf8(vista) + '\n';
  }
  CloseHandle(h);
  return texto;
}

// The program's console, once the program has looked at it.  Attached,
// the launcher is one more process on that console, which the program
// must not count: it is attached only once the program has written its
// first prompt, and is waiting for the line to be typed (the program
// decides before it writes).  The launcher cannot see the screen before
// it is attached: it gives the program time, then makes sure.
bool liga_ao_console(HANDLE programa, DWORD id) {
  if (WaitForSingleObject(programa, 2000) != WAIT_TIMEOUT)
    return false; // it cannot end before it has read a line
  (void)FreeConsole();
  if (!AttachConsole(id))
    return false;
  // More than the width's line: the screen shows something.
  const std::string vista = tela();
  return vista.find('\n') + 1 < vista.size();
}

// `texto`, UTF-8, as keys pressed on the console, "\n" as Enter.  A
// character no key of the keyboard makes comes as an IME gives it: a
// key event with the character and no key.
bool digita(const std::string &texto) {
  const HANDLE teclado = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  if (teclado == INVALID_HANDLE_VALUE)
    return false;
  bool feito = true;
  for (const wchar_t c : largo(texto))
    for (const BOOL desce : {TRUE, FALSE}) {
      INPUT_RECORD tecla{};
      tecla.EventType = KEY_EVENT;
      tecla.Event.KeyEvent.bKeyDown = desce;
      tecla.Event.KeyEvent.wRepeatCount = 1;
      tecla.Event.KeyEvent.wVirtualKeyCode =
          c == L'\n' ? VK_RETURN : (c < 0x80 ? static_cast<WORD>(c) : 0);
      tecla.Event.KeyEvent.uChar.UnicodeChar = c == L'\n' ? L'\r' : c;
      DWORD n = 0;
      feito = feito && WriteConsoleInputW(teclado, &tecla, 1, &n) && n == 1;
    }
  CloseHandle(teclado);
  return feito;
}

} // namespace

int main(int argc, char **argv) {
  DWORD criacao = 0;
  bool herdada = false;
  const bool console = argc == 5 && std::strcmp(argv[2], teste::CONSOLE) == 0;
  if (argc != 5 || !modo(argv[1], criacao, herdada) ||
      (!console && std::strcmp(argv[2], teste::PROPRIAS) != 0))
    return teste::NAO_INICIOU;
  const DWORD segundos = std::strtoul(argv[3], nullptr, 10);
  // The handles the test gave, before a console of the launcher's own
  // takes their place.
  const HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE saida = GetStdHandle(STD_OUTPUT_HANDLE);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  if (!console) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = entrada;
    si.hStdOutput = saida;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  const std::string digitado = console ? tudo(entrada) : std::string();
  // A console of its own, whatever the launcher had (under wine, started
  // from a Unix shell, it has none that AllocConsole would replace).
  if (herdada) {
    (void)FreeConsole();
    if (!AllocConsole())
      return teste::NAO_INICIOU;
  }
  PROCESS_INFORMATION pi{};
  // A few tries, as the tests' own starts make: a loaded wine has failed
  // a start that the next try made.
  bool iniciou = false;
  for (int tentativa = 0; !iniciou && tentativa < 5; ++tentativa) {
    std::string linha = std::string("\"") + argv[4] + '"';
    iniciou = CreateProcessA(nullptr, linha.data(), nullptr, nullptr, !console,
                             criacao, nullptr, nullptr, &si, &pi) != 0;
    if (!iniciou)
      Sleep(200);
  }
  if (!iniciou)
    return teste::NAO_INICIOU;
  CloseHandle(pi.hThread);
  // Attached to it, the launcher keeps the console, and its screen, after
  // the program has gone.
  if (console &&
      (!liga_ao_console(pi.hProcess, pi.dwProcessId) || !digita(digitado))) {
    (void)TerminateProcess(pi.hProcess, teste::NAO_INICIOU);
    return teste::NAO_INICIOU;
  }
  int status = teste::NAO_TERMINOU;
  if (WaitForSingleObject(pi.hProcess, segundos * 1000) != WAIT_OBJECT_0) {
    // Nothing of it may outlive the test: it holds the test's files.
    (void)TerminateProcess(pi.hProcess, teste::NAO_TERMINOU);
    (void)WaitForSingleObject(pi.hProcess, 10000);
  } else {
    DWORD codigo = 0;
    status = GetExitCodeProcess(pi.hProcess, &codigo) ? static_cast<int>(codigo)
                                                      : teste::NAO_INICIOU;
  }
  if (console && !envia(saida, tela()))
    return teste::NAO_INICIOU;
  return status;
}
