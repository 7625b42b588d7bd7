# The build tree the tests run stays as the build left it: its programs,
# objects, libraries and build system recorded before the first test and
# compared after the last (tests/scripts/arvore.sh), a fixture that every
# test requires, so that a run of any of them, the README's test command
# and ctest -R alike, fails when a test builds, links or configures the
# tree under the others.

# Called once in each directory that adds tests: at its end, every test
# it added requires the fixture, those added after the call too.  (Tests
# that gtest_discover_tests finds are named when CTest runs: they take
# the property from its PROPERTIES.)
function(bolha_arvore_intacta)
  cmake_language(DEFER CALL _bolha_arvore_requerida)
endfunction()

function(_bolha_arvore_requerida)
  get_property(testes DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM testes arvore_antes arvore_depois)
  # A test that sets the fixture up (the wine prefix) runs before it.
  foreach(teste IN LISTS testes)
    get_test_property(${teste} FIXTURES_SETUP prepara)
    if(arvore IN_LIST prepara)
      list(REMOVE_ITEM testes ${teste})
    endif()
  endforeach()
  if(testes)
    set_property(TEST ${testes} APPEND PROPERTY FIXTURES_REQUIRED arvore)
  endif()
endfunction()

if(BUILD_TESTING)
  set(registro ${PROJECT_BINARY_DIR}/arvore_antes.txt)
  add_test(NAME arvore_antes
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/arvore.sh grava
                   ${PROJECT_BINARY_DIR} ${registro})
  add_test(NAME arvore_depois
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/arvore.sh confere
                   ${PROJECT_BINARY_DIR} ${registro})
  set_tests_properties(arvore_antes PROPERTIES FIXTURES_SETUP arvore)
  set_tests_properties(arvore_depois PROPERTIES FIXTURES_CLEANUP arvore)
  unset(registro)
endif()
