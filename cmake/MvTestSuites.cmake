# Run by CTest when it reads the tests of a test program (see mv_test in
# Moltrevo.cmake): lists the program's tests and adds one CTest test per
# test suite, which runs all tests of that suite in one process, and one
# more, "<program>.kurz", for all its suites that took less than three
# seconds in the last whole run (KOSTEN). Starting a test process (Qt
# application, embedded database engine) costs more than most tests
# themselves; each test still gets its own fixture. Run a short suite alone
# with the program and --gtest_filter=Suite.*. The list is made again only
# when the program is newer than it.
#
# Input: NAME (the program's target), EXE, WORKDIR, OUT (the CTest file to
# write), TIMEOUT (seconds per test of a suite), ENV (the tests'
# environment), SERIAL_SUITES (suites that compare run times and so run
# while no other test runs), INCLUDER (the file that includes this one),
# KOSTEN (cmake/testkosten.txt: the suites' times of a whole run, which give
# each its COST, so that a fresh checkout starts the longest first).
if(NOT EXISTS "${EXE}")
  file(WRITE "${OUT}" "add_test([=[${NAME}_NOT_BUILT]=] ${NAME}_NOT_BUILT)\n")
  return()
endif()
if(EXISTS "${OUT}" AND "${OUT}" IS_NEWER_THAN "${EXE}" AND "${OUT}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
   AND "${OUT}" IS_NEWER_THAN "${INCLUDER}" AND "${OUT}" IS_NEWER_THAN "${KOSTEN}")
  return()
endif()
execute_process(
  COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _err
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests: ${_rc}\n${_out}\n${_err}")
endif()
string(REPLACE ";" "\\;" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_suites "")
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line STREQUAL "")
    continue()
  endif()
  if(_line MATCHES "^  ")
    if(NOT _suite STREQUAL "")
      math(EXPR _count_${_suite_id} "${_count_${_suite_id}} + 1")
    endif()
  else()
    # "Suite." or "Prefix/Suite/0.  # TypeParam = int"
    string(REGEX REPLACE "\\.( *#.*)?$" "" _suite "${_line}")
    string(MAKE_C_IDENTIFIER "${_suite}" _suite_id)
    # CTest reads every program's list in one scope: a count left by another
    # program with a suite of the same name must not hide this one's
    list(FIND _suites "${_suite}" _bekannt)
    if(_bekannt EQUAL -1)
      list(APPEND _suites "${_suite}")
      set(_count_${_suite_id} 0)
    endif()
  endif()
endforeach()
file(READ "${KOSTEN}" _kosten)
set(_script "")
# one CTest test: NAME, gtest filter, timeout, cost and whether it runs alone
macro(_mv_ctest _name _filter _timeout _cost _serial)
  string(APPEND _script
    "add_test([=[${_name}]=] [=[${EXE}]=] [=[--gtest_filter=${_filter}]=])\n"
    "set_tests_properties([=[${_name}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKDIR}]=] "
    "TIMEOUT ${_timeout} COST ${_cost} SKIP_RETURN_CODE 77${_serial} ENVIRONMENT [=[${ENV}]=])\n")
endmacro()
# the suites shorter than this (seconds of the last whole run) share one
# process: starting a test process costs a tenth of a second and more, which
# was most of the time of half the suites
set(_kurz 3)
set(_klein "")
set(_klein_filter "")
set(_klein_timeout 0)
set(_klein_zehntel 0)
foreach(_suite IN LISTS _suites)
  string(MAKE_C_IDENTIFIER "${_suite}" _suite_id)
  math(EXPR _timeout "${TIMEOUT} * ${_count_${_suite_id}}")
  if(_timeout GREATER 3000)
    set(_timeout 3000)
  endif()
  # its time of the last whole run, else half a second a test
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" _muster "${_suite}")
  if(_kosten MATCHES "\n${_muster} ([0-9]+)\\.([0-9])")
    set(_cost "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
    math(EXPR _zehntel "${CMAKE_MATCH_1} * 10 + ${CMAKE_MATCH_2}")
  else()
    math(EXPR _cost "${_count_${_suite_id}} / 2 + 1")
    math(EXPR _zehntel "${_cost} * 10")
  endif()
  list(FIND SERIAL_SUITES "${_suite}" _at)
  if(NOT _at EQUAL -1)
    _mv_ctest("${_suite}" "${_suite}.*" ${_timeout} ${_cost} " RUN_SERIAL TRUE")
  elseif(_cost LESS _kurz)
    list(APPEND _klein "${_suite}")
    string(APPEND _klein_filter ":${_suite}.*")
    math(EXPR _klein_timeout "${_klein_timeout} + ${_timeout}")
    math(EXPR _klein_zehntel "${_klein_zehntel} + ${_zehntel}")
  else()
    _mv_ctest("${_suite}" "${_suite}.*" ${_timeout} ${_cost} "")
  endif()
endforeach()
# the short suites: several run as "<program>.kurz" (its time of the last
# whole run, else the sum of theirs), one alone keeps its name
list(LENGTH _klein _n)
if(_n GREATER 0)
  math(EXPR _ganz "${_klein_zehntel} / 10")
  math(EXPR _zehntel "${_klein_zehntel} % 10")
  set(_cost "${_ganz}.${_zehntel}")
  if(_klein_timeout GREATER 3000)
    set(_klein_timeout 3000)
  endif()
  if(_n EQUAL 1)
    set(_name "${_klein}")
  else()
    set(_name "${NAME}.kurz")
    if(_kosten MATCHES "\n${NAME}\\.kurz ([0-9.]+)")
      set(_cost "${CMAKE_MATCH_1}")
    endif()
  endif()
  string(SUBSTRING "${_klein_filter}" 1 -1 _filter)
  _mv_ctest("${_name}" "${_filter}" ${_klein_timeout} ${_cost} "")
endif()
file(WRITE "${OUT}" "${_script}")
