# Linux on 32-bit ARM with the soft-float ABI (armel), built here with
# Debian's cross compiler.  Debian's baseline is ARMv5TE, so the program
# runs on every Raspberry Pi, the ARMv6 Pi 1 and Zero among them, which the
# armhf build (ARMv7) does not; the tests run under qemu-arm as the Pi 1's
# core, the ARM1176.  The NEON kernel is built on its own and chosen at
# run time, as on armhf.
set(TRIPLO arm-linux-gnueabi)
set(PROCESSADOR arm)
set(QEMU qemu-arm -cpu arm1176)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
