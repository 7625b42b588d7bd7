# Every target of the project, tests included, gets the same strict
# warnings; -Werror where BOLHA_WERROR asks for it (the CI presets).
add_library(bolha_avisos INTERFACE)
target_compile_options(
  bolha_avisos INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                         $<$<BOOL:${BOLHA_WERROR}>:-Werror>)
# On armel GCC notes, at every call that passes certain aggregates, that
# GCC 7.1 changed how they are passed: news about other compilers' code,
# none of which is linked here.
if(BOLHA_ARM32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(bolha_avisos INTERFACE -Wno-psabi)
endif()
