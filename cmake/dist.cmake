# cmake -DVERSAO=1.0.0 -DGIT=git -DNPM=npm -P cmake/dist.cmake
# Everything a teacher hands out, each made by the preset that makes it
# and gathered into build/dist: the sources as committed, the static
# Debian package, the Windows zip with the page in it, and the page.  The
# dist preset's target runs this.
cmake_minimum_required(VERSION 3.25)
foreach(variavel VERSAO GIT NPM)
  if(NOT ${variavel})
    message(FATAL_ERROR "dist.cmake: -D${variavel}= is not given")
  endif()
endforeach()
get_filename_component(raiz ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(saida ${raiz}/build/dist)
set(pagina ${raiz}/build/wasm/bolha.html)

# The presets' own builds start make afresh, not as jobs of the make
# that runs this: their jobs and their tests' are the environment's
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL, as when they run
# from a shell.
foreach(variavel MAKEFLAGS MFLAGS MAKELEVEL)
  unset(ENV{${variavel}})
endforeach()

function(roda)
  string(REPLACE ";" " " linha "${ARGN}")
  message(STATUS "dist: ${linha}")
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${raiz}
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Nothing of an earlier run is left to pass for this one's.
file(REMOVE_RECURSE ${saida})

# The page first, for the zip to hold it: its npm packages as the lock
# file pins them, then the wasm workflow, which tests it too.
roda(${NPM} ci --prefix web --no-audit --no-fund)
roda(${CMAKE_COMMAND} --workflow --preset wasm)
if(NOT EXISTS ${pagina})
  message(FATAL_ERROR "dist: the wasm workflow made no ${pagina}")
endif()
roda(${CMAKE_COMMAND} --workflow --preset deb)
set(ENV{BOLHA_PAGINA} ${pagina})
roda(${CMAKE_COMMAND} --workflow --preset zip)
unset(ENV{BOLHA_PAGINA})

file(MAKE_DIRECTORY ${saida})
# git archive takes what is committed: a change not yet committed is in
# the programs but not in the sources handed out with them.
execute_process(
  COMMAND ${GIT} status --porcelain --untracked-files=no
  WORKING_DIRECTORY ${raiz}
  OUTPUT_VARIABLE mudancas COMMAND_ERROR_IS_FATAL ANY)
if(mudancas)
  message(WARNING "dist: the source tarball has the last commit, without "
                  "these changes, which the builds have:\n${mudancas}")
endif()
roda(${GIT} archive --format=tar.gz --prefix=bolha-${VERSAO}/
     --output=${saida}/bolha-${VERSAO}.tar.gz HEAD)

file(GLOB debs ${raiz}/build/release/bolha_${VERSAO}_*.deb)
list(LENGTH debs quantos)
if(NOT quantos EQUAL 1)
  message(FATAL_ERROR "dist: ${quantos} packages build/release/"
                      "bolha_${VERSAO}_*.deb, not one: ${debs}")
endif()
file(COPY ${debs} ${raiz}/build/zip/bolha-${VERSAO}-windows-x86_64.zip
          ${pagina} DESTINATION ${saida})
message(STATUS "dist: in ${saida}:")
file(GLOB feitos RELATIVE ${saida} ${saida}/*)
foreach(feito IN LISTS feitos)
  message(STATUS "  ${feito}")
endforeach()
