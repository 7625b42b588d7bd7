# What every cross build for Linux here shares, from the toolchain file
# that includes this after setting TRIPLO (the GNU triplet of Debian's
# cross compiler), PROCESSADOR (CMAKE_SYSTEM_PROCESSOR) and QEMU (the
# qemu-user program that runs the target's code).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${PROCESSADOR})

set(CMAKE_C_COMPILER ${TRIPLO}-gcc)
set(CMAKE_CXX_COMPILER ${TRIPLO}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${TRIPLO})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: where the emulator finds the target's dynamic loader and C library.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU} -L /usr/${TRIPLO})
