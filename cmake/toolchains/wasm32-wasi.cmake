# WebAssembly for WASI, built here with Debian's clang 14 and wasi-libc,
# and run under Node's node:wasi.  SIMD is taken as the baseline: every
# browser and Node of the last years runs it, and WebAssembly has no way
# to ask at run time.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake knows no WASI of its own: the few settings it needs.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../plataformas)

set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# GoogleTest's project enables C as well.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "-msimd128")
# The C++ library has no exceptions here.
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT} -fno-exceptions")
# wasm-ld takes the whole program at once; a stack of 1 MiB, as on Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,stack-size=1048576")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(BOLHA_NODE node REQUIRED)
# Node 20 sometimes crashes (SIGSEGV) as it exits, after the program has
# passed, when its collector has threads of its own and the machine is
# busy, as under a parallel ctest; with one collector thread it does not.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${BOLHA_NODE} --no-warnings --single-threaded-gc
    ${CMAKE_CURRENT_LIST_DIR}/../wasi/roda.mjs)
