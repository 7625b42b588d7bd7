// What the POSIX system layer decides from the facts fstat(2) and
// fcntl(2) give, apart from the calls that fetch them, so that tests can
// hand it facts no test machine has at hand (two nodes of one disk).
#pragma once

#include <sys/stat.h>

namespace bolha::sistema {

// Whether writing on a descriptor that fstat describes as `outro`, open
// with the status flags `flags` (F_GETFL), puts bytes where standard
// input, described as `entrada`, reads them.  Only a regular file, a FIFO
// or a block device can be read back, and only a descriptor that can be
// written feeds it.  A block device is the same input under any node that
// names it, so its device number counts, not the node's inode.
// Terminals, sockets and other character devices never count: a network
// service has one socket as both, and /dev/null as both is harmless.
bool alimenta_a_entrada(const struct stat &entrada, const struct stat &outro,
                        int flags);

// Whether two terminals that fstat describes as `um` and `outro` are one:
// one device, whichever node names it.  Where the system gives no device
// numbers (wasi-libc leaves st_rdev at 0), the node tells instead.
bool um_so_terminal(const struct stat &um, const struct stat &outro);

} // namespace bolha::sistema
