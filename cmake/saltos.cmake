# Intel's cores from Skylake to Cascade Lake and Comet Lake run with a
# microcode update for their jump erratum: a jump that crosses or ends on
# a 32-byte boundary keeps those 32 bytes out of the decoded-instruction
# cache, so a hot loop with such a jump is fed by the slower legacy
# decoders.  On a Skylake-SP Xeon that slowed the sse41 kernel sharply
# (doc/desempenho.md), and which kernel it hit depended only on where its
# loop happened to fall.  The assembler can pad instructions so that no jump
# sits on a boundary (GCC passes the request to GNU as, clang's own
# assembler takes it as a compiler flag).  The padding costs a few bytes
# a jump; on that Xeon the kernels that were not slowed ran as before.
# It moves instructions without changing them, so other processors see
# only another layout (not measured on AMD's cores).
#
# BOLHA_SALTOS: the option taken, empty where the compiler has neither
# (then the test of the kernel objects, in tests/, is not made).
include(CheckCXXCompilerFlag)
set(BOLHA_SALTOS "")
if(BOLHA_X86)
  foreach(opcao -mbranches-within-32B-boundaries
                -Wa,-mbranches-within-32B-boundaries)
    string(MAKE_C_IDENTIFIER "BOLHA_TEM${opcao}" tem)
    check_cxx_compiler_flag(${opcao} ${tem})
    if(${tem})
      set(BOLHA_SALTOS ${opcao})
      add_compile_options(${opcao})
      break()
    endif()
  endforeach()
  if(NOT BOLHA_SALTOS)
    message(STATUS "The compiler cannot keep jumps off 32-byte boundaries")
  endif()
endif()
