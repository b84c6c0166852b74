# Under emscripten the tests are WebAssembly programs that node runs, so a
# fault only a 32-bit target shows (a 32-bit long or size_t, a shift past
# it) fails the tests as it would fail the page. Debian ships GoogleTest for
# this as sources: they are built here with em++.
set(SERPINA_GTEST_SOURCES /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources for the WebAssembly tests")
if(NOT EXISTS ${SERPINA_GTEST_SOURCES}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${SERPINA_GTEST_SOURCES} (bash scripts/install-deps.sh installs them)")
endif()
# The page runs on one thread, and so do the tests.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${SERPINA_GTEST_SOURCES} googletest EXCLUDE_FROM_ALL)
# Emscripten ignores exceptions unless told; the tests expect throws, and
# GoogleTest reports a test that throws as failed.
target_compile_options(gtest PRIVATE -fexceptions)
target_compile_options(gtest_main PRIVATE -fexceptions)

find_program(SERPINA_NODE NAMES node nodejs REQUIRED)

# Makes a test program run under node: with emscripten's run-time checks,
# memory that grows as the tests need it (or, with PAGE_MEMORY, the page's
# module's memory, which does not), node's environment (the tests' settings
# such as SERPINA_SOAK_EVENTS), the files of the host and main's exit
# status. Emscripten 3.1.6 loads the module with fetch where it finds one,
# which Node 18 and later have but cannot use on a file path; the option
# takes it away.
function(serpina_node_test target)
  cmake_parse_arguments(PARSE_ARGV 1 node "PAGE_MEMORY" "" "")
  if(node_PAGE_MEMORY)
    target_link_libraries(${target} PRIVATE serpina_page_memory)
  else()
    target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1)
  endif()
  target_compile_options(${target} PRIVATE -fexceptions)
  target_link_options(${target} PRIVATE
    -fexceptions
    -sENVIRONMENT=node
    -sASSERTIONS=1
    -sNODERAWFS=1
    -sEXIT_RUNTIME=1
    --pre-js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/node_environment.js)
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "${SERPINA_NODE};--no-experimental-fetch"
    LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/node_environment.js)
endfunction()
