// The system layer on Windows: ReadFile and WriteFile on the standard
// handles, with the text-stream conventions a C program there has: "\n"
// goes out as CR LF, and Ctrl-Z ends the input (on a console, Ctrl-Z and
// then Enter).  CR LF coming in needs nothing: CR is whitespace to the
// word reader.  A console is read and written in wide characters instead,
// converted from and to UTF-8: its code page, whatever it is, changes
// neither what is typed nor what is shown.
#include "sistema_windows.hpp"
#include "sistema.hpp"

#include "crlf.hpp"
#include "utf16.hpp"

#include <cstring>

#include <windows.h>

namespace bolha::sistema {
namespace {

constexpr unsigned char CTRL_Z = 0x1A;
constexpr DWORD MAIOR_PEDIDO = DWORD{1} << 30;
constexpr std::size_t BLOCO = std::size_t{16} * 1024; // of a write

DWORD pedido(std::size_t tamanho) {
  return tamanho < MAIOR_PEDIDO ? static_cast<DWORD>(tamanho) : MAIOR_PEDIDO;
}

// WriteFile may take less than it was given on a pipe: go on until all
// of it is out.
bool envia_tudo(HANDLE h, const char *dados, std::size_t tamanho) {
  while (tamanho > 0) {
    DWORD escritos = 0;
    if (!WriteFile(h, dados, pedido(tamanho), &escritos, nullptr) ||
        escritos == 0)
      return false;
    dados += escritos;
    tamanho -= escritos;
  }
  return true;
}

bool e_console(DWORD qual) {
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(qual), &modo) != FALSE;
}

Lido lido{};

// One read of the console's keys into `destes`; false if it failed.  The
// console returns a line once Enter is pressed, or what of it fits.
bool le_console(HANDLE h, Lido &destes) {
  wchar_t unidades[Lido::UNIDADES];
  DWORD n = 0;
  if (!ReadConsoleW(h, unidades, Lido::UNIDADES, &n, nullptr))
    return false;
  recebe(destes, unidades, n);
  return true;
}

Leitura do_arquivo(HANDLE h, unsigned char *destino, std::size_t capacidade) {
  DWORD lidos = 0;
  if (!ReadFile(h, destino, pedido(capacidade), &lidos, nullptr)) {
    const DWORD erro = GetLastError();
    // A pipe whose writer has closed its end is at its end, not broken.
    if (erro == ERROR_BROKEN_PIPE || erro == ERROR_HANDLE_EOF)
      return {0, false};
    return {0, true};
  }
  // Nothing from Ctrl-Z on is input any more; those bytes were still
  // taken from the file, and are given back.
  if (const void *z = std::memchr(destino, CTRL_Z, lidos)) {
    const auto antes = static_cast<std::size_t>(
        static_cast<const unsigned char *>(z) - destino);
    return {antes, false, true, lidos - antes};
  }
  return {lidos, false};
}

} // namespace

Leitura le_entrada(unsigned char *destino, std::size_t capacidade) {
  // The handles stay what they were at the start.
  static const bool console = e_console(STD_INPUT_HANDLE);
  const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  if (!console)
    return do_arquivo(h, destino, capacidade);
  return do_console(
      lido, [h](Lido &destes) { return le_console(h, destes); }, destino,
      capacidade);
}

// The console keeps keys typed ahead as they were pressed, and echoes
// them when a read takes them: after the prompt that read follows.
bool entrada_pronta() { return false; }

namespace {

// A block of UTF-8, at most BLOCO bytes, on the console in wide
// characters.  The bytes of a character cut by the block's end wait in
// `resto` for the next block: the writer empties its buffer wherever it
// is full, and a message may follow a prompt cut short.
bool envia_largo(HANDLE h, Meia8 &resto, const char *dados,
                 std::size_t tamanho) {
  wchar_t unidades[BLOCO + sizeof resto.bytes];
  const wchar_t *p = unidades;
  std::size_t falta = para_utf16(dados, tamanho, resto, unidades);
  while (falta > 0) {
    DWORD escritas = 0;
    if (!WriteConsoleW(h, p, static_cast<DWORD>(falta), &escritas, nullptr) ||
        escritas == 0)
      return false;
    p += escritas;
    falta -= escritas;
  }
  return true;
}

} // namespace

bool envia(Canal canal, const char *dados, std::size_t tamanho) {
  static const bool consoles[] = {e_console(STD_OUTPUT_HANDLE),
                                  e_console(STD_ERROR_HANDLE)};
  static Meia8 restos[2]{};
  const auto qual = static_cast<std::size_t>(canal != Canal::saida);
  const HANDLE h =
      GetStdHandle(qual == 0 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  // Each "\n" becomes CR LF on its way out, a block at a time; a line
  // shorter than the block leaves in one write.
  char bloco[BLOCO];
  do {
    std::size_t postos = 0;
    const std::size_t tomados =
        para_crlf(dados, tamanho, bloco, sizeof bloco, postos);
    if (!(consoles[qual] ? envia_largo(h, restos[qual], bloco, postos)
                         : envia_tudo(h, bloco, postos)))
      return false;
    dados += tomados;
    tamanho -= tomados;
  } while (tamanho > 0);
  return true;
}

void devolve_entrada(std::size_t nao_usados) {
  const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  if (nao_usados == 0 || GetFileType(h) != FILE_TYPE_DISK)
    return;
  LARGE_INTEGER distancia{};
  distancia.QuadPart = -static_cast<LONGLONG>(nao_usados);
  (void)SetFilePointerEx(h, distancia, nullptr, FILE_CURRENT);
}

namespace {

// FileIdInfo gives the 128-bit id, unique on ReFS too, and works on the
// handles wine makes from a shell's redirections, where
// GetFileInformationByHandle fails; the older call is the fallback where
// FileIdInfo is not to be had.
bool identidade(HANDLE h, Identidade &quem) {
  quem = Identidade{};
  FILE_ID_INFO info{};
  if (GetFileInformationByHandleEx(h, FileIdInfo, &info, sizeof info)) {
    quem.volume = info.VolumeSerialNumber;
    std::memcpy(quem.id, &info.FileId, sizeof quem.id);
  } else {
    BY_HANDLE_FILE_INFORMATION antiga{};
    if (!GetFileInformationByHandle(h, &antiga))
      return false;
    quem.volume = antiga.dwVolumeSerialNumber;
    std::memcpy(quem.id, &antiga.nFileIndexLow, sizeof antiga.nFileIndexLow);
    std::memcpy(quem.id + 4, &antiga.nFileIndexHigh,
                sizeof antiga.nFileIndexHigh);
  }
  if (quem.volume != 0)
    return true;
  FILE_BASIC_INFO tempos{};
  if (GetFileInformationByHandleEx(h, FileBasicInfo, &tempos, sizeof tempos)) {
    // The access time is left out: reading the input moves it.
    quem.tempos[0] = tempos.CreationTime.QuadPart;
    quem.tempos[1] = tempos.LastWriteTime.QuadPart;
    quem.tempos[2] = tempos.ChangeTime.QuadPart;
  }
  FILE_STANDARD_INFO padrao{};
  if (GetFileInformationByHandleEx(h, FileStandardInfo, &padrao,
                                   sizeof padrao)) {
    quem.tamanho = padrao.EndOfFile.QuadPart;
    quem.ligacoes = padrao.NumberOfLinks;
  }
  return true;
}

// Whether the handle takes writes.  A handle open for reading only cannot
// feed the input; the access a handle was opened with is not to be read
// through the Windows API alone, and wine gives shell handles 1 and 2
// write access whatever the Unix descriptor allows.  A write of no bytes
// tells: a null write changes no byte of a file, and it is made only on a
// handle that is already known to be the input.
bool aceita_escrita(HANDLE h) {
  // A write to a handle opened to append moves the file position to the
  // end even when it writes nothing, and the handle may share that
  // position with standard input (`<> f 1>&0`): it is put back.
  LARGE_INTEGER onde{};
  const bool em_disco =
      SetFilePointerEx(h, LARGE_INTEGER{}, &onde, FILE_CURRENT) != FALSE;
  DWORD escritos = 0;
  const bool aceita = WriteFile(h, "", 0, &escritos, nullptr) != FALSE;
  if (em_disco)
    (void)SetFilePointerEx(h, onde, nullptr, FILE_BEGIN);
  return aceita;
}

} // namespace

MesmoArquivo mesmo_arquivo_que_a_entrada() {
  const HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
  const DWORD tipo = GetFileType(entrada);
  Identidade dela{};
  if ((tipo != FILE_TYPE_DISK && tipo != FILE_TYPE_PIPE) ||
      !identidade(entrada, dela))
    return {false, false};
  const auto e_a_entrada = [&](DWORD qual) {
    const HANDLE h = GetStdHandle(qual);
    Identidade outra{};
    return GetFileType(h) == tipo && identidade(h, outra) &&
           mesma(outra, dela) && aceita_escrita(h);
  };
  return {e_a_entrada(STD_OUTPUT_HANDLE), e_a_entrada(STD_ERROR_HANDLE)};
}

namespace {

// IsWindowVisible is the one call of user32 the program makes: loaded,
// from the system's folder alone, only when there is a window to ask
// about, so that a run with none (from a script, under wine) does not pay
// for loading it.
bool visivel(HWND janela) {
  const HMODULE user32 =
      LoadLibraryExA("user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (user32 == nullptr)
    return false;
  using Pergunta = BOOL(WINAPI *)(HWND);
  const FARPROC achada = GetProcAddress(user32, "IsWindowVisible");
  Pergunta pergunta = nullptr;
  static_assert(sizeof pergunta == sizeof achada);
  std::memcpy(&pergunta, &achada, sizeof pergunta);
  const bool sim = pergunta != nullptr && pergunta(janela) != FALSE;
  FreeLibrary(user32);
  return sim;
}

} // namespace

Terminais terminais() {
  return {e_console(STD_INPUT_HANDLE), e_console(STD_OUTPUT_HANDLE),
          e_console(STD_ERROR_HANDLE)};
}

// A process has one console at most: two handles that are consoles are
// that one.
MesmoTerminal mesmo_terminal() {
  const bool saida = e_console(STD_OUTPUT_HANDLE);
  return {saida && e_console(STD_INPUT_HANDLE),
          saida && e_console(STD_ERROR_HANDLE)};
}

bool janela_propria() {
  DWORD processos[2];
  Console console{GetConsoleProcessList(processos, 2), false, false,
                  e_console(STD_INPUT_HANDLE), e_console(STD_OUTPUT_HANDLE)};
  // The window is asked about last, only when the rest would wait; what
  // the facts mean is janela_so_deste's alone.
  if (pergunta_pela_janela(console)) {
    const HWND janela = GetConsoleWindow();
    console.janela = janela != nullptr;
    if (console.janela)
      console.visivel = visivel(janela);
  }
  return janela_so_deste(console);
}

void espera_enter(std::string_view linha) {
  // The console itself: standard input may have ended with Ctrl-Z, or be
  // a file.
  const HANDLE tela = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  const HANDLE teclado = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  if (tela != INVALID_HANDLE_VALUE) {
    (void)envia_tudo(tela, linha.data(), linha.size());
    CloseHandle(tela);
  }
  if (teclado == INVALID_HANDLE_VALUE)
    return;
  // Line input: ReadConsole returns once Enter is pressed.
  char linha_lida[256];
  DWORD lidos = 0;
  (void)ReadConsoleA(teclado, linha_lida, sizeof linha_lida, &lidos, nullptr);
  CloseHandle(teclado);
}

} // namespace bolha::sistema
