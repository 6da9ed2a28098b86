# Programs without a screen (the background services, moltrevo-db): a test
# that fails when the program loads Qt Widgets, or Qt Gui without
# GUI_ERLAUBT, directly or through a library it loads (as ldd lists them).
#
# Included by a folder's CMakeLists.txt: mv_ohne_oberflaeche(<target>
# [GUI_ERLAUBT]) adds the test "<target>.ohne_oberflaeche". Run by that test
# with -P: PROGRAMM (the program's file), VERBOTEN (the libraries' names,
# ","-separated, e.g. "Qt6Widgets,Qt6Gui").
if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT EXISTS "${PROGRAMM}")
    message(FATAL_ERROR "${PROGRAMM} is not built")
  endif()
  find_program(_ldd ldd REQUIRED)
  execute_process(COMMAND "${_ldd}" "${PROGRAMM}" OUTPUT_VARIABLE _libs ERROR_VARIABLE _err
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAMM} failed: ${_err}")
  endif()
  string(REPLACE "," ";" VERBOTEN "${VERBOTEN}")
  set(_gefunden "")
  foreach(_lib IN LISTS VERBOTEN)
    if(_libs MATCHES "lib${_lib}\\.so")
      list(APPEND _gefunden "lib${_lib}")
    endif()
  endforeach()
  if(_gefunden)
    list(JOIN _gefunden ", " _gefunden)
    message(FATAL_ERROR "${PROGRAMM} has no screen but loads ${_gefunden}:\n${_libs}")
  endif()
  return()
endif()

function(mv_ohne_oberflaeche target)
  cmake_parse_arguments(A "GUI_ERLAUBT" "" "" ${ARGN})
  set(_verboten Qt6Widgets Qt6PrintSupport Qt6OpenGLWidgets)
  if(NOT A_GUI_ERLAUBT)
    list(APPEND _verboten Qt6Gui)
  endif()
  list(JOIN _verboten "," _verboten)
  add_test(NAME ${target}.ohne_oberflaeche
           COMMAND "${CMAKE_COMMAND}" "-DPROGRAMM=$<TARGET_FILE:${target}>" "-DVERBOTEN=${_verboten}"
                   -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
endfunction()
