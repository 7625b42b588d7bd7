# Every setting of the build a user or a distribution may change, in one
# place; the modules that act on them say how.

option(BOLHA_WERROR "Treat compiler warnings as errors" OFF) # avisos
option(BOLHA_ENDURECIDO "Build with the hardening distributions use"
       ON) # endurecimento
option(BOLHA_ESTATICO "Link bolha statically, for a faster start"
       ON) # estatico; OFF links dynamically, as distributions do
option(BOLHA_BENCHMARKS "Build the benchmarks (needs Google Benchmark)" OFF)
option(BOLHA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
# A placeholder in a reserved domain until the project has an address of
# its own; a distribution sets its maintainer here.
set(BOLHA_MANTENEDOR "bolha developers <bolha@example.org>"
    CACHE STRING "The package's Maintainer field") # instalacao
# GoogleTest: the system's package natively; for a cross build, whose
# target has no such package, built from Debian's source package.
set(BOLHA_GTEST_FONTE "" CACHE PATH
    "GoogleTest sources to build with the tests (empty: find_package)")
# The program the tests that start it run, and the emulator they run it
# under (words separated by '|'): empty, the one this build makes.  The
# WebAssembly build sets them for its host build of those tests.
set(BOLHA_PROGRAMA_TESTADO "" CACHE FILEPATH
    "The program the process tests start (empty: this build's)")
set(BOLHA_EMULADOR_TESTADO "" CACHE STRING
    "The emulator the process tests start it under, words separated by |")
# The page a Windows zip holds beside the program, relative to the
# sources: the dist preset's, from the wasm build; empty, the zip goes
# without it.
set(BOLHA_PAGINA "" CACHE FILEPATH
    "bolha.html for the Windows zip (empty: a zip without the page)") # instalacao
# The dist preset's: a target that runs the other presets and gathers
# what they make into build/dist.
option(BOLHA_DIST "Add the dist target: everything a teacher hands out"
       OFF) # instalacao
