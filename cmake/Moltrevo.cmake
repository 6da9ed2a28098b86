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
endfunction()

# mv_executable(<target> [HEADLESS] SOURCES ... [DEPS ...])
function(mv_executable target)
  cmake_parse_arguments(A "HEADLESS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  _mv_qt_of(A_HEADLESS)
  target_compile_options(${target} PRIVATE ${MV_WARNINGS})
  target_link_libraries(${target} PRIVATE ${A_DEPS} ${_mv_qt})
  target_precompile_headers(${target} REUSE_FROM ${_mv_pch})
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
