# Linux on 64-bit ARM, built here with Debian's cross compiler and run
# under qemu-user.
set(TRIPLO aarch64-linux-gnu)
set(PROCESSADOR aarch64)
set(QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
