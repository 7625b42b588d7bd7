// What the Windows system layer decides from the facts the system gives,
// apart from the calls that fetch them, so that tests can hand it facts of
// their own.
#pragma once

namespace bolha::sistema {

// A console window that only this program is attached to was made for it
// (a double-click in Explorer) and closes when it exits.  A console shared
// with cmd or PowerShell stays open, and with none (a service, wine run
// from a Unix shell) there is no window.
constexpr bool janela_so_deste(unsigned long processos_no_console) {
  return processos_no_console == 1;
}

} // namespace bolha::sistema
