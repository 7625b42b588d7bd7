# The page's line discipline (web/linha.mjs) as a unit, under Node's test
# runner.  It needs Node only, so the builds for this machine run it
# (tests/CMakeLists.txt) as well as the WebAssembly one (web/).  Skipped,
# saying so, where Node is missing; failed under CI=true.
find_program(BOLHA_NODE node)
if(BOLHA_NODE)
  add_test(NAME pagina_linha
           COMMAND ${BOLHA_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/linha.test.mjs)
else()
  add_test(NAME pagina_linha
           COMMAND sh -c "echo 'node is not installed: the line discipline of the page is not tested'; \
[ \"$CI\" = true ] && exit 1; exit 77")
endif()
set_tests_properties(pagina_linha PROPERTIES SKIP_RETURN_CODE 77)
