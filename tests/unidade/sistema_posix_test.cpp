// The POSIX system layer on its own: which descriptors would feed the
// input, which terminals are one, and a read that a signal interrupts.
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/sistema.hpp"
#include "console/sistema_posix.hpp"

namespace {

struct stat no(mode_t tipo, dev_t dispositivo, ino_t inode, dev_t numero = 0) {
  struct stat s {};
  s.st_mode = tipo | 0600;
  s.st_dev = dispositivo;
  s.st_ino = inode;
  s.st_rdev = numero;
  return s;
}

struct Par {
  const char *nome;
  struct stat entrada;
  struct stat outro;
  int flags;
  bool alimenta;
};

void PrintTo(const Par &p, std::ostream *os) { *os << p.nome; }

class Alimenta : public testing::TestWithParam<Par> {};

TEST_P(Alimenta, OnlyAWritableDescriptorOfTheSameFileOrDisk) {
  const Par &p = GetParam();
  EXPECT_EQ(bolha::sistema::alimenta_a_entrada(p.entrada, p.outro, p.flags),
            p.alimenta);
}

const dev_t DISCO = makedev(7, 0); // a loop device's number
const dev_t OUTRO_DISCO = makedev(7, 1);
const dev_t DEVTMPFS = makedev(0, 5);

INSTANTIATE_TEST_SUITE_P(
    Casos, Alimenta,
    testing::Values(
        Par{"SameFileWritten", no(S_IFREG, 1, 10), no(S_IFREG, 1, 10),
            O_WRONLY | O_APPEND, true},
        Par{"SameFileReadAndWritten", no(S_IFREG, 1, 10), no(S_IFREG, 1, 10),
            O_RDWR, true},
        Par{"SameFileReadOnly", no(S_IFREG, 1, 10), no(S_IFREG, 1, 10),
            O_RDONLY, false},
        Par{"SameInodeOtherFileSystem", no(S_IFREG, 1, 10), no(S_IFREG, 2, 10),
            O_WRONLY, false},
        Par{"OtherFile", no(S_IFREG, 1, 10), no(S_IFREG, 1, 11), O_WRONLY,
            false},
        Par{"SameFifoWritten", no(S_IFIFO, 1, 10), no(S_IFIFO, 1, 10), O_RDWR,
            true},
        Par{"SameFifoReadOnly", no(S_IFIFO, 1, 10), no(S_IFIFO, 1, 10),
            O_RDONLY, false},
        Par{"SameDiskSameNode", no(S_IFBLK, DEVTMPFS, 300, DISCO),
            no(S_IFBLK, DEVTMPFS, 300, DISCO), O_WRONLY, true},
        Par{"SameDiskOtherNode", no(S_IFBLK, DEVTMPFS, 300, DISCO),
            no(S_IFBLK, 1, 77, DISCO), O_RDWR, true},
        Par{"SameDiskReadOnly", no(S_IFBLK, DEVTMPFS, 300, DISCO),
            no(S_IFBLK, DEVTMPFS, 300, DISCO), O_RDONLY, false},
        Par{"OtherDisk", no(S_IFBLK, DEVTMPFS, 300, DISCO),
            no(S_IFBLK, DEVTMPFS, 301, OUTRO_DISCO), O_WRONLY, false},
        Par{"DiskAndACharacterDeviceOfItsNumber",
            no(S_IFBLK, DEVTMPFS, 300, DISCO),
            no(S_IFCHR, DEVTMPFS, 400, DISCO), O_WRONLY, false},
        Par{"SameTerminal", no(S_IFCHR, DEVTMPFS, 9, makedev(136, 0)),
            no(S_IFCHR, DEVTMPFS, 9, makedev(136, 0)), O_RDWR, false},
        Par{"SameSocket", no(S_IFSOCK, 8, 1234), no(S_IFSOCK, 8, 1234), O_RDWR,
            false}),
    [](const auto &caso) { return caso.param.nome; });

struct Terminais {
  const char *nome;
  struct stat um;
  struct stat outro;
  bool um_so;
};

void PrintTo(const Terminais &t, std::ostream *os) { *os << t.nome; }

class UmSoTerminal : public testing::TestWithParam<Terminais> {};

TEST_P(UmSoTerminal, OneDeviceWhicheverNodeNamesIt) {
  const Terminais &t = GetParam();
  EXPECT_EQ(bolha::sistema::um_so_terminal(t.um, t.outro), t.um_so);
  EXPECT_EQ(bolha::sistema::um_so_terminal(t.outro, t.um), t.um_so);
}

const dev_t DEVPTS = makedev(0, 24);
const dev_t PTS_0 = makedev(136, 0);
const dev_t PTS_1 = makedev(136, 1);

// The last three are as wasi-libc describes a descriptor: no device
// numbers, only the file system's and the node's.
INSTANTIATE_TEST_SUITE_P(
    Casos, UmSoTerminal,
    testing::Values(
        Terminais{"OneNode", no(S_IFCHR, DEVPTS, 3, PTS_0),
                  no(S_IFCHR, DEVPTS, 3, PTS_0), true},
        Terminais{"TwoNodesOfOneDevice", no(S_IFCHR, DEVPTS, 3, PTS_0),
                  no(S_IFCHR, DEVTMPFS, 90, PTS_0), true},
        Terminais{"TwoDevicesOnOneFileSystem", no(S_IFCHR, DEVPTS, 3, PTS_0),
                  no(S_IFCHR, DEVPTS, 4, PTS_1), false},
        Terminais{"TwoDevicesOfOneNodeNumber", no(S_IFCHR, DEVPTS, 3, PTS_0),
                  no(S_IFCHR, DEVPTS, 3, PTS_1), false},
        Terminais{"ADeviceAndOneWithoutANumber", no(S_IFCHR, DEVPTS, 3, PTS_0),
                  no(S_IFCHR, DEVPTS, 3), false},
        Terminais{"NotACharacterDevice", no(S_IFCHR, DEVPTS, 3, PTS_0),
                  no(S_IFBLK, DEVPTS, 3, PTS_0), false},
        Terminais{"NoNumbersOneNode", no(S_IFCHR, 5, 7), no(S_IFCHR, 5, 7),
                  true},
        Terminais{"NoNumbersOtherNode", no(S_IFCHR, 5, 7), no(S_IFCHR, 5, 8),
                  false},
        Terminais{"NoNumbersOtherFileSystem", no(S_IFCHR, 5, 7),
                  no(S_IFCHR, 6, 7), false}),
    [](const auto &caso) { return caso.param.nome; });

// Standard input replaced by a pipe for the life of the fixture, and put
// back after.
class EntradaDeTubo : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(pipe(tubo_), 0);
    guardada_ = dup(STDIN_FILENO);
    ASSERT_GE(guardada_, 0);
    ASSERT_EQ(dup2(tubo_[0], STDIN_FILENO), STDIN_FILENO);
  }
  void TearDown() override {
    dup2(guardada_, STDIN_FILENO);
    close(guardada_);
    close(tubo_[0]);
    close(tubo_[1]);
  }
  int escrita() const { return tubo_[1]; }

private:
  int tubo_[2] = {-1, -1};
  int guardada_ = -1;
};

// The timer's handler is the only other actor: neither a thread nor a
// child, since qemu-i386 hangs in a dynamically linked program's
// pthread_create and in a forked child's first steps.
volatile sig_atomic_t sinais = 0;
volatile sig_atomic_t escrita_do_tubo = -1;
constexpr int SINAIS_ANTES_DOS_DADOS = 5;

extern "C" void conta_sinal(int /*sinal*/) {
  sinais = sinais + 1;
  if (sinais == SINAIS_ANTES_DOS_DADOS)
    (void)!write(escrita_do_tubo, "42 ", 3);
}

// A handler installed without SA_RESTART, as a program embedding the
// reader may have: the read it interrupts fails with EINTR, which is
// neither the input's end nor its failure.
TEST_F(EntradaDeTubo, AReadInterruptedByASignalGoesOn) {
  struct sigaction acao {};
  acao.sa_handler = conta_sinal;
  sigemptyset(&acao.sa_mask);
  acao.sa_flags = 0; // no SA_RESTART
  struct sigaction antiga {};
  ASSERT_EQ(sigaction(SIGALRM, &acao, &antiga), 0);
  sinais = 0;
  escrita_do_tubo = escrita();

  // Signals every 20 ms while the read waits on the empty pipe; the
  // fifth brings the data.
  itimerval periodo{};
  periodo.it_interval.tv_usec = 20000;
  periodo.it_value.tv_usec = 20000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &periodo, nullptr), 0);
  unsigned char destino[16];
  const bolha::Leitura lida =
      bolha::sistema::le_entrada(destino, sizeof destino);
  const itimerval parado{};
  setitimer(ITIMER_REAL, &parado, nullptr);
  sigaction(SIGALRM, &antiga, nullptr);

  EXPECT_GE(sinais, SINAIS_ANTES_DOS_DADOS);
  EXPECT_FALSE(lida.falhou);
  ASSERT_EQ(lida.bytes, 3U);
  EXPECT_EQ(std::memcmp(destino, "42 ", 3), 0);
}

} // namespace
