# Loading and relocating the shared C++ runtime costs more than reading and
# sorting 10000 numbers; a static program starts as fast as /bin/true.
# Hardened, it is a static position-independent executable where the
# toolchain makes one, otherwise plain static, or dynamic where neither
# works: where the C library is not to be had statically (macOS), or where
# the flags in force need the dynamic runtime (the sanitizers).
#
# Each way is tried by building a small program with the flags in force
# and by running it, here or under the cross build's emulator: a
# sanitizer's runtime links into a static-pie program that then crashes
# before main, so linking alone proves nothing.  (A Windows build, whose
# emulator is slow to start, is only linked.)  The result is in BOLHA_LIGA_ESTATICO_PIE and
# BOLHA_LIGA_ESTATICO.
option(BOLHA_ESTATICO "Link bolha statically, for a faster start" ON)

include(CheckCXXSourceCompiles)
include(CheckCXXSourceRuns)

set(bolha_programa_de_prova
    [=[
      #include <cstdio>
      #include <string>
      int main(int argc, char **) {
        const std::string s(static_cast<std::size_t>(argc) * 40, 'x');
        return std::puts(s.c_str()) < 0;
      }
    ]=])

# Whether the program links, and runs here, with LINK_OPTIONS.
function(bolha_prova_ligacao resultado)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
  set(CMAKE_REQUIRED_QUIET ON)
  if(CMAKE_CROSSCOMPILING AND (WIN32 OR NOT CMAKE_CROSSCOMPILING_EMULATOR))
    check_cxx_source_compiles("${bolha_programa_de_prova}" ${resultado})
  else()
    check_cxx_source_runs("${bolha_programa_de_prova}" ${resultado})
  endif()
  if(${resultado})
    message(STATUS "Linking with ${ARGN}: works")
  else()
    message(STATUS "Linking with ${ARGN}: does not work here")
  endif()
endfunction()

# Links TARGET the most static way that works.
function(bolha_liga_estatico alvo)
  if(BOLHA_ESTATICO)
    if(BOLHA_ENDURECIDO AND NOT WIN32)
      set(CMAKE_REQUIRED_FLAGS -fPIE)
      bolha_prova_ligacao(BOLHA_LIGA_ESTATICO_PIE -static-pie)
      unset(CMAKE_REQUIRED_FLAGS)
    endif()
    bolha_prova_ligacao(BOLHA_LIGA_ESTATICO -static)
  endif()
  if(BOLHA_LIGA_ESTATICO_PIE)
    target_link_options(${alvo} PRIVATE -static-pie)
  elseif(BOLHA_LIGA_ESTATICO)
    target_link_options(${alvo} PRIVATE -static)
  else()
    message(STATUS "${alvo} is linked dynamically")
  endif()
  if(BOLHA_ENDURECIDO AND NOT BOLHA_LIGA_ESTATICO_PIE AND NOT WIN32)
    include(CheckPIESupported)
    check_pie_supported()
  endif()
endfunction()
