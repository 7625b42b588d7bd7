# Run by CPack after it makes the Debian package (CPACK_POST_BUILD_SCRIPTS):
# writes the field CPack has no setting for, Built-Using
# (CPACK_BOLHA_BUILT_USING), into the package's control file.  dpkg-deb
# unpacks and builds it again as CPack made it, gzip, files owned by
# root; with SOURCE_DATE_EPOCH set it takes that time for the archive and
# no file's time after it, so that the package still repeats byte for
# byte.

foreach(pacote IN LISTS CPACK_PACKAGE_FILES)
  if(NOT pacote MATCHES "\\.deb$")
    continue()
  endif()
  set(pasta ${pacote}.controle)
  file(REMOVE_RECURSE ${pasta})
  execute_process(COMMAND ${CPACK_BOLHA_DPKG_DEB} --raw-extract ${pacote} ${pasta}
                  COMMAND_ERROR_IS_FATAL ANY)
  set(controle ${pasta}/DEBIAN/control)
  file(READ ${controle} campos)
  if(campos MATCHES "(^|\n)Built-Using:")
    message(FATAL_ERROR "${pacote}: Built-Using is there already")
  endif()
  # CPack ends the one paragraph with a blank line: a field after it
  # would begin a second.
  string(STRIP "${campos}" campos)
  file(WRITE ${controle}
       "${campos}\nBuilt-Using: ${CPACK_BOLHA_BUILT_USING}\n")
  execute_process(
    COMMAND ${CPACK_BOLHA_DPKG_DEB} --root-owner-group -Zgzip --build ${pasta}
            ${pacote}
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${pasta})
endforeach()
