# Linux on 32-bit ARM with hardware floating point (armhf), built here
# with Debian's cross compiler and run under qemu-user.  Debian's baseline
# is ARMv7 with VFPv3-D16 and no NEON: the NEON kernel is built on its own
# and chosen at run time.
set(TRIPLO arm-linux-gnueabihf)
set(PROCESSADOR arm)
set(QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
