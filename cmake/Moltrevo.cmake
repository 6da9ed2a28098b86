# Helpers shared by all folders of the project.

set(MV_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(MV_FBROOT "${CMAKE_BINARY_DIR}/fbroot")
set(MV_SCHEMA_DIR "${CMAKE_SOURCE_DIR}/schema")

# The Qt library and precompiled header of a target: Qt Widgets, or with
# HEADLESS (no user interface) Qt Core only.
macro(_mv_qt_of headless)
  if(${headless})
    set(_mv_qt Qt6::Core)
    set(_mv_pch mv_pch_core)
  else()
    set(_mv_qt Qt6::Widgets)
    set(_mv_pch mv_pch)
  endif()
endmacro()

# Turns AUTOMOC off for a target none of whose files moc would read (its
# sources and the headers of the same name) declares a Qt meta object: such
# a target would compile an empty moc file with the precompiled header and
# run the moc scan for nothing. A source that does not exist yet (made
# during the build) keeps AUTOMOC on.
function(_mv_automoc_only_when_needed target)
  get_target_property(_srcs ${target} SOURCES)
  foreach(_s IN LISTS _srcs)
    get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${_abs}")
      return()
    endif()
    get_filename_component(_dir "${_abs}" DIRECTORY)
    get_filename_component(_base "${_abs}" NAME_WLE)
    set(_files "${_abs}")
    foreach(_h "${_base}.h" "${_base}.hpp" "${_base}.hh" "${_base}.hxx" "${_base}_p.h")
      if(EXISTS "${_dir}/${_h}")
        list(APPEND _files "${_dir}/${_h}")
      endif()
    endforeach()
    foreach(_f IN LISTS _files)
      file(STRINGS "${_f}" _hit LIMIT_COUNT 1
        REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|Q_INTERFACES|\\.moc\"|moc_")
      if(_hit)
        return()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# mv_library(<target> [STATIC|SHARED] [HEADLESS] SOURCES ... [DEPS ...])
function(mv_library target)
  cmake_parse_arguments(A "SHARED;HEADLESS" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(A_SHARED)
    add_library(${target} SHARED ${A_SOURCES})
  else()
    add_library(${target} STATIC ${A_SOURCES})
  endif()
  _mv_qt_of(A_HEADLESS)
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE ${MV_WARNINGS})
  target_link_libraries(${target} PUBLIC ${A_DEPS} ${_mv_qt} PRIVATE ${A_PRIVATE_DEPS})
  target_precompile_headers(${target} REUSE_FROM ${_mv_pch})
  add_dependencies(${target} mv_pch_sums)
  _mv_automoc_only_when_needed(${target})
endfunction()

# mv_executable(<target> [HEADLESS] SOURCES ... [DEPS ...])
function(mv_executable target)
  cmake_parse_arguments(A "HEADLESS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  _mv_qt_of(A_HEADLESS)
  target_compile_options(${target} PRIVATE ${MV_WARNINGS})
  target_link_libraries(${target} PRIVATE ${A_DEPS} ${_mv_qt})
  target_precompile_headers(${target} REUSE_FROM ${_mv_pch})
  add_dependencies(${target} mv_pch_sums)
  _mv_automoc_only_when_needed(${target})
endfunction()

# mv_test(<target> SOURCES ... [DEPS ...])
# One GoogleTest executable; every test case becomes a CTest test that runs
# offscreen, against the project's own embedded Firebird configuration.
function(mv_test target)
  if(NOT MV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_executable(${target} ${A_SOURCES})
  target_compile_options(${target} PRIVATE ${MV_WARNINGS})
  target_link_libraries(${target} PRIVATE ${A_DEPS} Qt6::Widgets GTest::gtest GTest::gmock mv_testmain)
  target_precompile_headers(${target} REUSE_FROM mv_pch)
  add_dependencies(${target} mv_pch_sums)
  _mv_automoc_only_when_needed(${target})
  add_dependencies(${target} mv_fbroot)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FIREBIRD=${MV_FBROOT};MV_SCHEMA_DIR=${MV_SCHEMA_DIR};MV_TEST_WORKDIR=${CMAKE_BINARY_DIR}/testdata"
      TIMEOUT ${A_TIMEOUT})
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt (tests/ last).
function(mv_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  set(has_tests OFF)
  foreach(child ${children})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
       AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      if(child STREQUAL "tests")
        set(has_tests ON)
      else()
        add_subdirectory(${child})
      endif()
    endif()
  endforeach()
  if(has_tests)
    add_subdirectory(tests)
  endif()
endfunction()
