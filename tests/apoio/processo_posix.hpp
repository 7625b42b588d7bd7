// Starting the program on POSIX systems, for the tests that hand it
// descriptors of their own (pseudo-terminals, pipes, FIFOs, sockets).
#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace teste {

// Starts the program as comando_do_programa() says, with `acoes` applied
// and SIGPIPE at its default, as a shell would start it; with `sessao`, in
// a session of its own, whose terminal is the first it opens.  Through
// posix_spawn, not fork and exec: under qemu-i386 (7.2) a guest's fork
// hangs.  Throws if the program cannot be started.
pid_t inicia(const posix_spawn_file_actions_t &acoes, bool sessao = false);

// The same, with the given descriptors as 0, 1 and 2.
pid_t inicia(int entrada, int saida, int erros);

// Waits for the program.  Its exit status, or -1 if it did not exit
// normally; and, where asked, the CPU time it used (user and system).
int espera(pid_t pid, double *segundos_de_cpu = nullptr);

} // namespace teste
