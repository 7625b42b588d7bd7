# The tests under wine run in a wine prefix of this build tree's own,
# <build>/wine, unless BOLHA_WINEPREFIX names another (as .ci/run does):
# with one prefix for every build, as wine.sh alone takes, two builds'
# suites at once share a wine server and a registry, and trip each other.
# The emulator becomes <build>/wine.sh, which gives wine.sh that prefix;
# the test wine_prefixo makes the prefix and starts its wine server
# (cmake/wine_sessao.sh), once, before the tests, since two runs of wine
# that each find no prefix would both make it at once.  It sets up the
# fixture that every test requires already (cmake/arvore.cmake), so no
# test can start before it; the prefix is no part of what the build made,
# which that fixture checks.
set(BOLHA_WINE_SH ${CMAKE_CROSSCOMPILING_EMULATOR})
set(BOLHA_WINE_PREFIXO ${PROJECT_BINARY_DIR}/wine)
configure_file(
  ${PROJECT_SOURCE_DIR}/cmake/wine_arvore.sh.in ${PROJECT_BINARY_DIR}/wine.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                   GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine.sh)
add_test(NAME wine_prefixo
         COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/wine_sessao.sh
                 ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(wine_prefixo PROPERTIES FIXTURES_SETUP arvore)
