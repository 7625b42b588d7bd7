# bolha_endurecimento: the hardening of every target that links it, as
# bolha_avisos carries the warnings.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

# The program reads whatever arrives on its standard input: it is built
# as distributions build theirs, position-independent (so its addresses
# are random), with stack canaries, checked string and memory calls,
# control-flow markers on x86, read-only relocations bound at start and a
# stack that cannot be executed.  The sanitizer and fuzzing presets turn
# this off and keep their own flags; the target is then empty.
add_library(bolha_endurecimento INTERFACE)
if(BOLHA_ENDURECIDO)
  set_property(TARGET bolha_endurecimento
               PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
  # (MinGW brings its canary checks in a library, libssp, which GCC adds
  # when it links with the same flag.)
  target_compile_options(bolha_endurecimento
                         INTERFACE -fstack-protector-strong)
  target_link_options(bolha_endurecimento INTERFACE -fstack-protector-strong)
  # The checked calls need the optimiser; the highest level the compiler
  # and C library know, unless the packager's flags name a level already
  # (dpkg-buildflags gives -D_FORTIFY_SOURCE=2 in CPPFLAGS, which Debian's
  # tooling passes in CXXFLAGS): a distribution's choice is kept, and one
  # defined twice would only be undone and defined again.
  string(REGEX MATCH "(^|[ ,])-D *_FORTIFY_SOURCE([= ,]|$)" empacotador
               "${CMAKE_CXX_FLAGS}")
  if(empacotador)
    message(STATUS "_FORTIFY_SOURCE: the level in CMAKE_CXX_FLAGS")
  else()
    check_cxx_source_compiles(
      [=[
        #define _FORTIFY_SOURCE 3
        #include <cstring>
        #if !defined(__GLIBC__) || __GLIBC__ * 100 + __GLIBC_MINOR__ < 234 || __GNUC__ < 12
        #error no level 3
        #endif
        int main() { return 0; }
      ]=]
      BOLHA_FORTIFY_3)
    if(BOLHA_FORTIFY_3)
      set(nivel 3)
    else()
      set(nivel 2)
    endif()
    target_compile_options(
      bolha_endurecimento
      INTERFACE
        "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${nivel}>")
  endif()
  check_cxx_compiler_flag(-fcf-protection BOLHA_CF_PROTECTION)
  if(BOLHA_CF_PROTECTION)
    target_compile_options(bolha_endurecimento INTERFACE -fcf-protection)
  endif()
  if(WIN32)
    # ASLR with 64-bit entropy, and no data page executable.
    target_link_options(bolha_endurecimento INTERFACE
                        -Wl,--dynamicbase,--high-entropy-va,--nxcompat)
  elseif(NOT APPLE)
    target_link_options(bolha_endurecimento INTERFACE
                        -Wl,-z,relro,-z,now,-z,noexecstack)
  endif()
endif()
