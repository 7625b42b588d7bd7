// Starting the program on POSIX systems, for the tests that hand it
// descriptors of their own (pseudo-terminals, pipes, FIFOs, sockets).
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace teste {

// Starts the program as comando_do_programa() says, with `acoes` applied
// and SIGPIPE at its default, as a shell would start it; with `sessao`, in
// a session of its own, whose terminal is the first it opens.  Through
// posix_spawn, not fork and exec: under qemu-i386 (7.2) a guest's fork
// hangs.  Throws if the program cannot be started.
pid_t inicia(const posix_spawn_file_actions_t &acoes, bool sessao = false);

// Any command, looked up on PATH, started the same way.
pid_t inicia_comando(std::vector<std::string> comando,
                     const posix_spawn_file_actions_t &acoes,
                     bool sessao = false);

// The same, with the given descriptors as 0, 1 and 2.
pid_t inicia(int entrada, int saida, int erros);

// Waits for the program.  Its exit status, or -1 if it did not exit
// normally; and, where asked, the CPU time it used (user and system).
int espera(pid_t pid, double *segundos_de_cpu = nullptr);

// A pseudo-terminal, as a person's terminal is to a program: the test
// types at its master end and reads there what the screen shows; the
// program gets the slave end.  Throws if the system gives none.
struct Terminal {
  Terminal();
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;
  ~Terminal();

  // The slave end is closed here; a program started with it keeps its
  // own copy, and the screen ends when the last copy is closed.
  void fecha_escravo();

  int mestre = -1;
  int escravo = -1; // open to read and write, not a controlling terminal
  std::string nome; // the slave's path
};

// Types `texto` at the master end, as keys pressed before the program
// reads them: the terminal queues the lines and echoes them at once.
// Returns the echo once all of it has come back, so that it shows before
// anything written after this call.  `texto` holds printable ASCII,
// newlines (echoed as CR LF) and Ctrl-D (not echoed).  Throws if the echo
// does not come back in time.
std::string digita_antes(int mestre, std::string_view texto);

// What the master end shows from now until the last copy of the slave
// end is closed.  Throws if that does not happen in time.
std::string tela_ate_o_fim(int mestre);

} // namespace teste
