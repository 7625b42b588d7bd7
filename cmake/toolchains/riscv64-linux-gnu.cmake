# Linux on 64-bit RISC-V (RV64GC), built here with Debian's cross
# compiler and run under qemu-user.
set(TRIPLO riscv64-linux-gnu)
set(PROCESSADOR riscv64)
set(QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
