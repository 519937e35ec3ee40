# Run by ctest before the tests (TEST_INCLUDE_FILES): lists the cases of one test program and adds
# one ctest test per test suite, which runs all the suite's cases in one process. Starting a program
# built with the sanitizers and Qt costs about as much as a small case itself, so a test per case
# spent most of a small machine's ctest time on starting programs. Every case still runs; a failing
# case names itself in the output of its suite.
#
# Variables set by the including file: PROGRAM, ENVIRONMENT (a ;-list), TIMEOUT, SPLIT_SUITES (a
# ;-list of suites run as one test per case).
# When the program cannot be listed, it runs whole as one test, so that a fault shows all the same.
get_filename_component(program_name "${PROGRAM}" NAME)
foreach(pair ${ENVIRONMENT})
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} key)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${pair}" ${at} -1 value)
  set(ENV{${key}} "${value}")
endforeach()
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  add_test("${program_name}" "${PROGRAM}")
  set_tests_properties("${program_name}" PROPERTIES ENVIRONMENT "${ENVIRONMENT}" TIMEOUT ${TIMEOUT})
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(split OFF)
foreach(line ${lines})
  # Suite lines start in the first column and end with a dot (a typed or parameterised suite is
  # followed by a comment).
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    # A suite whose cases each run over the whole table of tools (SPLIT_SUITES) takes minutes as one
    # process: its cases become tests of their own, which ctest runs side by side.
    list(FIND SPLIT_SUITES "${suite}" at)
    if(at GREATER -1)
      set(split ON)
    else()
      set(split OFF)
      add_test("${suite}" "${PROGRAM}" "--gtest_filter=${suite}.*")
      set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${ENVIRONMENT}" TIMEOUT ${TIMEOUT})
    endif()
  elseif(split AND line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*)( .*)?$")
    set(name "${suite}.${CMAKE_MATCH_1}")
    add_test("${name}" "${PROGRAM}" "--gtest_filter=${name}")
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${ENVIRONMENT}" TIMEOUT ${TIMEOUT})
  endif()
endforeach()
