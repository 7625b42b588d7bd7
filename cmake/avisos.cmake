# Every target of the project, tests included, gets the same strict
# warnings; -Werror where BOLHA_WERROR asks for it (the CI presets).
option(BOLHA_WERROR "Treat compiler warnings as errors" OFF)
add_library(bolha_avisos INTERFACE)
target_compile_options(
  bolha_avisos INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                         $<$<BOOL:${BOLHA_WERROR}>:-Werror>)
