# Helpers shared by all folders of the project.

# -Wextra's missing-field-initializers is off: our records give their fields
# defaults, and a brace list naming the first fields leaves the rest at them
set(MV_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(MV_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # a type in an anonymous namespace of a source that a batch file includes
  # is not in the batch's main file: GCC then warns for every test of a
  # fixture declared there, though each source's names stay its own
  list(APPEND MV_WARNINGS -Wno-subobject-linkage)
endif()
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

# moc of the project's targets through cmake/moc.sh.in (see there): the
# same code for our classes in a fraction of the time. Off with
# -DMV_MOC_NUR_EIGENE=OFF (every target then uses Qt's moc as it is).
option(MV_MOC_NUR_EIGENE "moc reads only the checkout's own headers" ON)
if(MV_MOC_NUR_EIGENE AND TARGET Qt6::moc)
  get_target_property(MV_MOC_ECHT Qt6::moc IMPORTED_LOCATION)
  if(NOT MV_MOC_ECHT)
    get_target_property(_konf Qt6::moc IMPORTED_CONFIGURATIONS)
    list(GET _konf 0 _konf)
    get_target_property(MV_MOC_ECHT Qt6::moc IMPORTED_LOCATION_${_konf})
  endif()
  configure_file("${CMAKE_CURRENT_LIST_DIR}/moc.sh.in" "${CMAKE_BINARY_DIR}/mv_moc.sh" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endif()
function(_mv_moc_of target)
  get_target_property(_automoc ${target} AUTOMOC)
  if(_automoc AND MV_MOC_NUR_EIGENE AND MV_MOC_ECHT)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${CMAKE_BINARY_DIR}/mv_moc.sh")
  endif()
endfunction()

# The unity build (MV_UNITY_BUILD): the sources of a target are compiled in
# batches of MV_UNITY_BATCH_SIZE, one compiler run per batch, and the
# target's moc output joins its last batch instead of being a compiler run
# of its own. The batch files name the sources relative to the checkout
# ("#include \"orders/daten/anlegen.cpp\""), so that they are the same in
# every checkout and the compiler cache serves a clone in another folder.
# A source marked SKIP_UNITY_BUILD_INCLUSION in its folder (after the
# target was made: the batches are written at the end of the folder) and
# sources made during the build are compiled on their own.
function(_mv_unity target)
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_automoc ${target} AUTOMOC)
  set(_members "")
  foreach(_s IN LISTS _srcs)
    if(NOT _s MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_source_file_property(_skip "${_s}" SKIP_UNITY_BUILD_INCLUSION)
    if(_skip)
      continue()
    endif()
    get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_abs}")
    if(_rel MATCHES "^\\.\\./" OR NOT EXISTS "${_abs}")
      continue()
    endif()
    list(APPEND _members "${_abs}|${_rel}")
  endforeach()
  list(LENGTH _members _count)
  if(_count EQUAL 0 OR (_count EQUAL 1 AND NOT _automoc))
    return()
  endif()
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  set(_batch 0)
  set(_in_batch 0)
  set(_text "")
  set(_i 0)
  foreach(_m IN LISTS _members)
    string(REPLACE "|" ";" _m "${_m}")
    list(GET _m 0 _abs)
    list(GET _m 1 _rel)
    set_source_files_properties("${_abs}" PROPERTIES HEADER_FILE_ONLY ON)
    string(APPEND _text "#include \"${_rel}\"\n")
    math(EXPR _i "${_i} + 1")
    math(EXPR _in_batch "${_in_batch} + 1")
    if(_i EQUAL _count AND _automoc)
      # the moc output of the whole target (made before any of its sources
      # is compiled), named from this batch file's folder
      set(_mocs "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp")
      set_source_files_properties("${_mocs}" PROPERTIES HEADER_FILE_ONLY ON)
      string(APPEND _text "#include \"../${target}_autogen/mocs_compilation.cpp\"\n")
    endif()
    if(_in_batch EQUAL MV_UNITY_BATCH_SIZE OR _i EQUAL _count)
      set(_file "${_dir}/unity_${_batch}.cpp")
      file(CONFIGURE OUTPUT "${_file}" CONTENT "// generated: one batch of ${target}\n${_text}")
      target_sources(${target} PRIVATE "${_file}")
      math(EXPR _batch "${_batch} + 1")
      set(_in_batch 0)
      set(_text "")
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# Schedules the unity batches of a target for the end of its folder.
function(_mv_unity_later target)
  if(MV_UNITY_BUILD)
    # the deferred call's arguments are read when it runs: the name goes in
    # as written now
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _mv_unity [[${target}]])")
  endif()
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
  _mv_moc_of(${target})
  _mv_unity_later(${target})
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
  _mv_moc_of(${target})
  _mv_unity_later(${target})
endfunction()

# Paths of the checkout and the build tree that a test program's code is
# given as definitions (MV_X_PROJECTS="${CMAKE_CURRENT_SOURCE_DIR}/...")
# become relative to the folder the tests run in (the programs' folder,
# bin/): the compiler then sees the same text in every checkout and the
# compiler cache serves a clone in another folder. Run at the end of the
# test's folder, after its target_compile_definitions.
function(_mv_test_paths_relative target)
  get_target_property(_defs ${target} COMPILE_DEFINITIONS)
  if(NOT _defs)
    return()
  endif()
  set(_new "")
  set(_changed OFF)
  foreach(_d IN LISTS _defs)
    if(_d MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=\"(/[^\"$]*)\"$")
      set(_name "${CMAKE_MATCH_1}")
      set(_path "${CMAKE_MATCH_2}")
      string(FIND "${_path}/" "${CMAKE_SOURCE_DIR}/" _in_source)
      string(FIND "${_path}/" "${CMAKE_BINARY_DIR}/" _in_build)
      if(_in_source EQUAL 0 OR _in_build EQUAL 0)
        file(RELATIVE_PATH _rel "${CMAKE_BINARY_DIR}/bin" "${_path}")
        list(APPEND _new "${_name}=\"${_rel}\"")
        set(_changed ON)
        continue()
      endif()
    endif()
    list(APPEND _new "${_d}")
  endforeach()
  if(_changed)
    set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS "${_new}")
  endif()
endfunction()

# mv_test_cost(<test>): the COST of a test added with add_test, from its
# time in cmake/testkosten.txt (see cmake/MvTestSuites.cmake)
function(mv_test_cost test)
  file(STRINGS "${CMAKE_SOURCE_DIR}/cmake/testkosten.txt" _zeile REGEX "^${test} [0-9.]+$" LIMIT_COUNT 1)
  if(_zeile)
    string(REPLACE "${test} " "" _cost "${_zeile}")
    set_tests_properties(${test} PROPERTIES COST ${_cost})
  endif()
endfunction()

# mv_test(<target> SOURCES ... [DEPS ...] [TIMEOUT seconds] [MAIN source])
# One GoogleTest executable; every test suite of it becomes a CTest test
# that runs the suite's tests in one process (cmake/MvTestSuites.cmake),
# offscreen, against the project's own embedded Firebird configuration, in
# the programs' folder (bin/), which paths given to the tests' code are
# relative to (see _mv_test_paths_relative).
# TIMEOUT is per test; a suite gets it once for each of its tests.
# MAIN: a source with the program's own main instead of the common one.
function(mv_test target)
  if(NOT MV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "TIMEOUT;MAIN" "SOURCES;DEPS;SERIAL_SUITES" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  if(A_MAIN)
    set(_main_source "${A_MAIN}")
    set(_main_lib "")
  else()
    set(_main_source "")
    set(_main_lib mv_testmain)
  endif()
  add_executable(${target} ${A_SOURCES} ${_main_source})
  target_compile_options(${target} PRIVATE ${MV_WARNINGS} ${MV_TEST_OPTIMIZE})
  target_link_libraries(${target} PRIVATE ${A_DEPS} Qt6::Widgets GTest::gtest GTest::gmock ${_main_lib})
  target_precompile_headers(${target} REUSE_FROM mv_pch_test)
  add_dependencies(${target} mv_pch_sums)
  _mv_automoc_only_when_needed(${target})
  _mv_moc_of(${target})
  _mv_unity_later(${target})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _mv_test_paths_relative [[${target}]])")
  add_dependencies(${target} mv_fbroot)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${_include}" CONTENT
"set(NAME [=[${target}]=])
set(EXE [=[$<TARGET_FILE:${target}>]=])
set(WORKDIR [=[${CMAKE_BINARY_DIR}/bin]=])
set(OUT [=[${_list}]=])
set(TIMEOUT ${A_TIMEOUT})
set(SERIAL_SUITES [=[${A_SERIAL_SUITES}]=])
set(INCLUDER [=[${_include}]=])
set(KOSTEN [=[${CMAKE_SOURCE_DIR}/cmake/testkosten.txt]=])
set(ENV [=[QT_QPA_PLATFORM=offscreen;FIREBIRD=${MV_FBROOT};MV_SCHEMA_DIR=${MV_SCHEMA_DIR};MV_TEST_WORKDIR=${CMAKE_BINARY_DIR}/testdata]=])
include([=[${CMAKE_SOURCE_DIR}/cmake/MvTestSuites.cmake]=])
if(NOT CMAKE_SCRIPT_MODE_FILE)
  include([=[${_list}]=])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
  # the list of suites made right after linking, beside the other build
  # steps: CTest would otherwise start each of the programs in turn to list
  # them before it runs the first test (about 25 s in a fresh build tree)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -P "${_include}"
    VERBATIM)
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
