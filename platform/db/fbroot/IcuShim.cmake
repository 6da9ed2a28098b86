# Lets the engine of our Firebird root find the installed ICU at its first try.
#
# A Firebird 3 engine looks for ICU by file name: first the version 5.2 that
# its Windows kits ship (libicuuc.so.5, then .5_2 and .52), then every
# version from 4.19 down to 4.0, 5.19 … up to 79.0, three file names each,
# and each name through every library folder. With Debian's ICU 72 that is
# about 160 names and 2,000 failed opens, a failed dlopen each, in every
# process that opens a database. A loaded library must also offer the entry
# points with the version's suffix (u_init_5, u_init_5_2, u_init_52) or
# without one (u_init); ICU's own libraries only have u_init_72.
#
# So our root gets two small libraries under the first names the engine
# tries, icu/libicuuc.so.5 and icu/libicui18n.so.5: each forwards every
# function of the installed library under its name without the suffix
# (u_init jumps to u_init_72). Our copy of the engine searches icu/ first
# (RUNPATH $ORIGIN/../icu, set with patchelf) and plugins.conf loads that
# copy. The collations still come from the installed ICU, so databases made
# before or by another Firebird keep their collation versions.
#
# Sets MV_FB_ENGINE_PATCHED when the engine copy with the search path exists.

set(MV_FB_ENGINE_PATCHED OFF)

find_program(MV_PATCHELF patchelf)
if(NOT MV_PATCHELF)
  message(STATUS "patchelf not found: the embedded engine searches ICU the slow way")
  return()
endif()
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  message(STATUS "no ICU forwarders for ${CMAKE_SYSTEM_PROCESSOR}: the embedded engine searches ICU the slow way")
  return()
endif()

# the installed ICU: the runtime library with the highest version
set(_icu_lib "")
set(_icu_major 0)
foreach(_dir /usr/lib/x86_64-linux-gnu /usr/lib64 /usr/lib)
  file(GLOB _cands "${_dir}/libicuuc.so.[0-9]*")
  foreach(_c ${_cands})
    get_filename_component(_n "${_c}" NAME)
    if(_n MATCHES "^libicuuc\\.so\\.([0-9]+)$" AND CMAKE_MATCH_1 GREATER _icu_major)
      set(_icu_major "${CMAKE_MATCH_1}")
      set(_icu_lib "${_c}")
    endif()
  endforeach()
  if(_icu_lib)
    break()
  endif()
endforeach()
if(NOT _icu_lib)
  message(STATUS "ICU not found: the embedded engine searches ICU the slow way")
  return()
endif()
get_filename_component(_icu_dir "${_icu_lib}" DIRECTORY)

set(_gen "${CMAKE_BINARY_DIR}/generated/icushim")
file(MAKE_DIRECTORY "${_gen}" "${MV_FBROOT}/icu")
set(_targets "")
foreach(_part uc i18n)
  set(_real "${_icu_dir}/libicu${_part}.so.${_icu_major}")
  if(NOT EXISTS "${_real}")
    message(STATUS "${_real} missing: the embedded engine searches ICU the slow way")
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_real}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIB=${_real} -DSUFFIX=_${_icu_major}
            -DOUT=${_gen}/icu${_part}.S
            -P "${CMAKE_CURRENT_LIST_DIR}/icushim_gen.cmake"
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(STATUS "no ICU forwarders (${_rc}): the embedded engine searches ICU the slow way")
    return()
  endif()
  add_library(mv_icushim_${_part} SHARED "${_gen}/icu${_part}.S")
  set_target_properties(mv_icushim_${_part} PROPERTIES
    OUTPUT_NAME "icu${_part}" PREFIX "lib" SUFFIX ".so.5"
    LIBRARY_OUTPUT_DIRECTORY "${MV_FBROOT}/icu"
    UNITY_BUILD OFF AUTOMOC OFF LINKER_LANGUAGE C)
  target_link_options(mv_icushim_${_part} PRIVATE -nostdlib -Wl,--no-undefined)
  target_link_libraries(mv_icushim_${_part} PRIVATE "${_real}")
  list(APPEND _targets mv_icushim_${_part})
endforeach()

# our copy of the engine searches icu/ first
set(_engine_src "${MV_FB_LIBDIR}/plugins/libEngine12.so")
set(_engine_dst "${MV_FBROOT}/plugins/libEngine12.so")
set(_engine_rpath "")
if(EXISTS "${_engine_dst}")
  execute_process(COMMAND ${MV_PATCHELF} --print-rpath "${_engine_dst}"
    OUTPUT_VARIABLE _engine_rpath OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT _engine_rpath STREQUAL "$ORIGIN/../icu" OR "${_engine_src}" IS_NEWER_THAN "${_engine_dst}")
  file(REMOVE "${_engine_dst}")
  execute_process(
    COMMAND ${MV_PATCHELF} --set-rpath "\$ORIGIN/../icu" --output "${_engine_dst}" "${_engine_src}"
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    file(REMOVE "${_engine_dst}")
    message(STATUS "patchelf failed (${_rc}): the embedded engine searches ICU the slow way")
    return()
  endif()
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_engine_src}")
set(MV_FB_ENGINE_PATCHED ON)
set(MV_ICUSHIM_TARGETS ${_targets})
