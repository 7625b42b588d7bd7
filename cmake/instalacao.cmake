# Install rules, and the package CPack makes of them.

include(GNUInstallDirs)
if(WIN32)
  # What a student opens in Notepad, in UTF-8 with CR LF: the guide, which
  # holds the manual's rules told for Windows (the manual itself speaks of
  # a Unix shell), and the licence; and the page, for a class that cannot
  # install programs, when BOLHA_PAGINA names one built.
  set(crlf ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake)
  add_custom_command(
    OUTPUT LEIA-ME.txt
    COMMAND ${CMAKE_COMMAND} -DENTRADA=${PROJECT_SOURCE_DIR}/pacote/LEIA-ME.txt
            -DSAIDA=LEIA-ME.txt -P ${crlf}
    DEPENDS pacote/LEIA-ME.txt cmake/crlf.cmake
    VERBATIM)
  add_custom_command(
    OUTPUT LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -DENTRADA=${PROJECT_SOURCE_DIR}/LICENSE
            -DSAIDA=LICENSE.txt -P ${crlf}
    DEPENDS LICENSE cmake/crlf.cmake
    VERBATIM)
  add_custom_target(bolha_textos ALL DEPENDS LEIA-ME.txt LICENSE.txt)
  install(TARGETS bolha RUNTIME DESTINATION .)
  install(FILES ${PROJECT_BINARY_DIR}/LEIA-ME.txt
                ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  if(BOLHA_PAGINA)
    get_filename_component(pagina "${BOLHA_PAGINA}" ABSOLUTE BASE_DIR
                           ${PROJECT_SOURCE_DIR})
    # A wrong path would otherwise fail only when the zip is packed.
    if(NOT EXISTS ${pagina})
      message(FATAL_ERROR "BOLHA_PAGINA: no page at ${pagina}")
    endif()
    install(FILES ${pagina} DESTINATION . RENAME bolha.html)
  else()
    message(STATUS "The zip goes without bolha.html: BOLHA_PAGINA names "
                   "none (cmake --workflow --preset dist makes it with one)")
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  # As a distribution ships them: the manuals and the changelog compressed
  # (without a name or time in the gzip header, so builds repeat byte for
  # byte), the licence as a machine-readable copyright file.  The English
  # manual is the one man shows by default; the Portuguese one stands in
  # pt/, which man reads for pt_BR and pt_PT alike.
  find_program(BOLHA_GZIP gzip REQUIRED)
  foreach(arquivo doc/bolha.1 doc/pt/bolha.1 pacote/changelog)
    # Both manuals are bolha.1: the Portuguese one is built as pt.bolha.1.
    string(REGEX REPLACE "^[a-z]+/(.+)$" "\\1" nome ${arquivo})
    string(REPLACE / . nome ${nome})
    add_custom_command(
      OUTPUT ${nome}.gz
      COMMAND ${BOLHA_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/${arquivo} > ${nome}.gz
      DEPENDS ${arquivo}
      VERBATIM)
    list(APPEND comprimidos ${PROJECT_BINARY_DIR}/${nome}.gz)
  endforeach()
  add_custom_target(bolha_comprimidos ALL DEPENDS ${comprimidos})
  install(TARGETS bolha RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/bolha.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/pt.bolha.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/pt/man1 RENAME bolha.1.gz)
  install(FILES pacote/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  set(CPACK_GENERATOR DEB)
  # A word to lintian on what this way of linking makes it mistake, read
  # only inside a .deb: a component that a plain install leaves out and
  # the package asks for by name.
  set(correcoes pacote/lintian-overrides.${BOLHA_LIGACAO})
  if(EXISTS ${PROJECT_SOURCE_DIR}/${correcoes})
    install(FILES ${correcoes}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
            RENAME bolha
            COMPONENT lintian EXCLUDE_FROM_ALL)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};lintian;/")
  endif()
endif()

# The Built-Using field of a static program's package, in RESULTADO: the
# source package and version of each runtime linked in (the C library,
# libstdc++, libgcc), from the dpkg database of this machine; empty,
# saying why, where that database is missing or lacks one of them.
function(bolha_fontes_ligadas resultado)
  set(${resultado} "" PARENT_SCOPE)
  find_program(BOLHA_DPKG_QUERY dpkg-query)
  if(NOT BOLHA_DPKG_QUERY)
    message(STATUS "No dpkg-query: the package goes without Built-Using")
    return()
  endif()
  set(fontes)
  foreach(biblioteca libc.a libstdc++.a libgcc.a libgcc_eh.a)
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${biblioteca}
      OUTPUT_VARIABLE caminho
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    # dpkg knows each file by the path its package gives, without ".."
    file(REAL_PATH "${caminho}" caminho)
    # dpkg-query itself: dpkg -S runs it from PATH, which may not hold it.
    execute_process(
      COMMAND ${BOLHA_DPKG_QUERY} -S ${caminho}
      OUTPUT_VARIABLE dono
      RESULT_VARIABLE falhou
      ERROR_QUIET)
    # "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a"
    string(REGEX MATCH "^[^ ,]+" dono "${dono}")
    string(REGEX REPLACE ":$" "" dono "${dono}")
    set(fonte)
    if(NOT falhou AND dono)
      execute_process(
        COMMAND ${BOLHA_DPKG_QUERY} -W
                "--showformat=\${source:Package} (= \${source:Version})" ${dono}
        OUTPUT_VARIABLE fonte
        RESULT_VARIABLE falhou
        ERROR_QUIET)
    endif()
    if(falhou OR NOT fonte)
      message(STATUS "${caminho} is in no Debian package: the package "
                     "goes without Built-Using")
      return()
    endif()
    list(APPEND fontes "${fonte}")
  endforeach()
  list(REMOVE_DUPLICATES fontes)
  list(JOIN fontes ", " fontes)
  message(STATUS "Built-Using: ${fontes}")
  set(${resultado} "${fontes}" PARENT_SCOPE)
endfunction()

# THIRD-PARTY-NOTICES.txt in the build tree, for a static program: the
# notices of the others' code it carries, the parts of pacote/avisos
# named in ARGN in that order, with the source packages of what was
# linked in (FONTES, a Built-Using value, maybe empty) put in; in CR LF
# where NOVA_LINHA says so.  Written only when it changes, so that a
# configure run again rebuilds nothing.
function(bolha_avisos fontes nova_linha)
  set(BOLHA_FONTES "${fontes}")
  if(NOT BOLHA_FONTES)
    set(BOLHA_FONTES "(none known: the compiler's libraries are in no Debian package)")
  endif()
  if(fontes MATCHES "(^|, )(glibc \\(= ([^)]+)\\))")
    set(versao ${CMAKE_MATCH_3})
    string(CONCAT BOLHA_GLIBC_FONTE
      "- The library's source as it was linked in: Debian's source package\n"
      "  ${CMAKE_MATCH_2}, from any Debian mirror or\n"
      "  https://snapshot.debian.org/package/glibc/${versao}/\n"
      "  (on Debian: apt-get source glibc=${versao}).")
  else()
    string(CONCAT BOLHA_GLIBC_FONTE
      "- The library's source as it was linked in: the GNU C Library's\n"
      "  release this machine's compiler came with, from\n"
      "  https://www.gnu.org/software/libc/ or the system's vendor.")
  endif()
  set(texto)
  foreach(parte IN LISTS ARGN)
    set(arquivo ${PROJECT_SOURCE_DIR}/pacote/avisos/${parte}.txt)
    file(READ ${arquivo} conteudo)
    string(APPEND texto "${conteudo}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arquivo})
  endforeach()
  string(STRIP "${texto}" texto)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
       CONTENT "${texto}\n" @ONLY NEWLINE_STYLE ${nova_linha})
endfunction()

# A Debian package with the program and its manual (cpack -G DEB), or on
# Windows a zip with the program, its guide and the page.
set(CPACK_PACKAGE_NAME bolha)
set(CPACK_PACKAGE_CONTACT "${BOLHA_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "reads integers and sorts them with the bubble sort")
set(CPACK_PACKAGE_DESCRIPTION
    "bolha is a small console program, with its texts in Portuguese. It asks
how many integers to read (at most 10000), reads them one by one with a
numbered prompt, lists them in the order entered, sorts them into
ascending order with the bubble sort, and lists them again. Bad input is
refused and asked for again. The sort makes every comparison of the
basic bubble sort, running many passes at once in the vector
instructions the processor has.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(WIN32)
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
  set(CPACK_SYSTEM_NAME windows-x86_64)
endif()
if(WIN32)
  # The runtimes -static links in, as the ZPL and winpthreads' licence
  # ask of every copy, in CR LF as the zip's other texts.
  bolha_avisos("" CRLF windows gcc mingw-w64)
  install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)
else()
  if(BOLHA_LIGACAO STREQUAL "dynamic")
    # The libraries the program loads, each at the least version its
    # symbols need, as Debian reads them from the binary: a package
    # installed on an older release would start and fail to bind them.
    find_program(BOLHA_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(BOLHA_DPKG_SHLIBDEPS)
      set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    else()
      message(STATUS "No dpkg-shlibdeps: the package depends on libc6, "
                     "libstdc++6 and libgcc-s1 without versions")
      set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
    endif()
  else()
    # A static program loads nothing, but carries the C and C++ runtimes'
    # code: Built-Using names their source packages, so that the archive
    # keeps those sources and a fix to them shows which packages to
    # build again.  CPack has no such field; cmake/controle.cmake writes
    # it into the package CPack made.
    bolha_fontes_ligadas(CPACK_BOLHA_BUILT_USING)
    # What the C library's and GCC's licences ask of a copy that carries
    # their code; the dynamic package carries none, and the system's own
    # packages have their notices.  (A WebAssembly build is no package.)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "WASI")
      # Compressed, as policy asks of a document over 4 kB.
      bolha_avisos("${CPACK_BOLHA_BUILT_USING}" UNIX linux gcc)
      add_custom_command(
        OUTPUT THIRD-PARTY-NOTICES.txt.gz
        COMMAND ${BOLHA_GZIP} -9n -c THIRD-PARTY-NOTICES.txt
                > THIRD-PARTY-NOTICES.txt.gz
        DEPENDS ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
        VERBATIM)
      add_custom_target(bolha_avisos_terceiros ALL
                        DEPENDS THIRD-PARTY-NOTICES.txt.gz)
      install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt.gz
              DESTINATION ${CMAKE_INSTALL_DOCDIR})
    endif()
    if(CPACK_BOLHA_BUILT_USING)
      find_program(BOLHA_DPKG_DEB dpkg-deb REQUIRED)
      set(CPACK_BOLHA_DPKG_DEB ${BOLHA_DPKG_DEB})
      set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/controle.cmake)
    endif()
  endif()
endif()
include(CPack)


# Everything a teacher hands out, from the presets that make each, into
# build/dist (cmake/dist.cmake); the dist preset builds this target alone.
if(BOLHA_DIST)
  find_program(BOLHA_GIT git REQUIRED)
  find_program(BOLHA_NPM npm REQUIRED)
  add_custom_target(
    dist
    COMMAND ${CMAKE_COMMAND} -DVERSAO=${PROJECT_VERSION} -DGIT=${BOLHA_GIT}
            -DNPM=${BOLHA_NPM} -P ${PROJECT_SOURCE_DIR}/cmake/dist.cmake
    USES_TERMINAL
    VERBATIM)
endif()
