# Linux on 32-bit x86, built here with Debian's cross compiler and run
# under qemu-user.  Debian's baseline is the i686, without SSE2: the
# vector kernels are built on their own and chosen at run time.
set(TRIPLO i686-linux-gnu)
set(PROCESSADOR i686)
set(QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
