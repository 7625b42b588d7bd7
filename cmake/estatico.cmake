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
# emulator is slow to start, is only linked.)  The way taken is in BOLHA_LIGACAO.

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

# Whether the program links, and runs here, with LINK_OPTIONS, in
# RESULTADO.  The answer is cached under a name made of everything it
# depends on, so that a reconfigure with other options or flags asks
# again instead of taking an answer given for the old ones: a build
# folder configured again with the sanitizers' flags must not keep the
# static link found without them.  The try-compile takes a
# configuration's own flags only where CMAKE_TRY_COMPILE_CONFIGURATION
# names one.
function(bolha_prova_ligacao resultado)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
  set(CMAKE_REQUIRED_QUIET ON)
  set(configuracao "${CMAKE_TRY_COMPILE_CONFIGURATION}")
  set(proprias)
  if(configuracao)
    string(TOUPPER "${configuracao}" maiusculas)
    set(proprias "${CMAKE_CXX_FLAGS_${maiusculas}}")
  endif()
  string(MD5 chave "${CMAKE_CXX_COMPILER};${CMAKE_CXX_FLAGS};\
${configuracao};${proprias};${CMAKE_REQUIRED_FLAGS};\
${CMAKE_EXE_LINKER_FLAGS};${ARGN}")
  set(chave BOLHA_LIGA_${chave})
  if(CMAKE_CROSSCOMPILING AND (WIN32 OR NOT CMAKE_CROSSCOMPILING_EMULATOR))
    check_cxx_source_compiles("${bolha_programa_de_prova}" ${chave})
  else()
    check_cxx_source_runs("${bolha_programa_de_prova}" ${chave})
  endif()
  if(${chave})
    message(STATUS "Linking with ${ARGN}: works")
    set(${resultado} TRUE PARENT_SCOPE)
  else()
    message(STATUS "Linking with ${ARGN}: does not work here")
    set(${resultado} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Links TARGET the most static way that works, and tells the way in
# BOLHA_LIGACAO: static-pie, static or dynamic.
function(bolha_liga_estatico alvo)
  set(ligacao dynamic)
  if(BOLHA_ESTATICO)
    set(pie FALSE)
    if(BOLHA_ENDURECIDO AND NOT WIN32)
      set(CMAKE_REQUIRED_FLAGS -fPIE)
      bolha_prova_ligacao(pie -static-pie)
      unset(CMAKE_REQUIRED_FLAGS)
    endif()
    if(pie)
      set(ligacao static-pie)
    else()
      bolha_prova_ligacao(estatico -static)
      if(estatico)
        set(ligacao static)
      endif()
    endif()
  endif()
  if(ligacao STREQUAL "static-pie")
    # -static-pie makes the program position-independent itself; the
    # -pie CMake adds for position-independent code once the dynamic way
    # has been checked would, after it, make the program dynamic again.
    target_link_options(${alvo} PRIVATE -static-pie)
    unset(CMAKE_CXX_LINK_PIE_SUPPORTED CACHE)
  elseif(ligacao STREQUAL "static")
    target_link_options(${alvo} PRIVATE -static)
  else()
    message(STATUS "${alvo} is linked dynamically")
    if(BOLHA_ENDURECIDO AND NOT WIN32)
      include(CheckPIESupported)
      check_pie_supported()
    endif()
  endif()
  set(BOLHA_LIGACAO ${ligacao} PARENT_SCOPE)
endfunction()
