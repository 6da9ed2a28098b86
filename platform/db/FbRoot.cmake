# Builds the project-owned Firebird root folder (FIREBIRD=<build>/fbroot):
# our firebird.conf, the engine plugins and the intl module with its
# configuration, all as real files (a symbolic link to fbintl.conf makes the
# engine report WIN1252 as not installed), and the ICU forwarders that let
# the engine find ICU at once (fbroot/IcuShim.cmake).
find_path(MV_FB_LIBDIR plugins/libEngine12.so
  PATHS /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird
  NO_DEFAULT_PATH)
if(NOT MV_FB_LIBDIR)
  message(FATAL_ERROR "Firebird engine not found (Debian package firebird3.0-server-core)")
endif()
set(_out "${MV_FBROOT}")
file(MAKE_DIRECTORY "${_out}/plugins" "${_out}/intl")

include("${CMAKE_CURRENT_LIST_DIR}/fbroot/IcuShim.cmake")

configure_file("${CMAKE_CURRENT_LIST_DIR}/fbroot/firebird.conf" "${_out}/firebird.conf" COPYONLY)
configure_file("${MV_FB_LIBDIR}/firebird.msg" "${_out}/firebird.msg" COPYONLY)
configure_file("${MV_FB_LIBDIR}/intl/fbintl.conf" "${_out}/intl/fbintl.conf" COPYONLY)
configure_file("${MV_FB_LIBDIR}/intl/libfbintl.so" "${_out}/intl/libfbintl.so" COPYONLY)
file(GLOB _plugins "${MV_FB_LIBDIR}/plugins/*.so")
foreach(p ${_plugins})
  get_filename_component(n "${p}" NAME)
  if(MV_FB_ENGINE_PATCHED AND n STREQUAL "libEngine12.so")
    continue()
  endif()
  configure_file("${p}" "${_out}/plugins/${n}" COPYONLY)
endforeach()

# plugins.conf: the installed one, and the engine from our root when our copy
# searches the ICU forwarders first
file(READ "${MV_FB_LIBDIR}/plugins.conf" _plugins_conf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${MV_FB_LIBDIR}/plugins.conf")
if(MV_FB_ENGINE_PATCHED)
  string(APPEND _plugins_conf
    "\n# Moltrevo: the engine copy of this root (finds ICU in icu/)\n"
    "Plugin = Engine12 {\n\tModule = $(root)/plugins/Engine12\n}\n")
endif()
file(CONFIGURE OUTPUT "${_out}/plugins.conf" CONTENT "${_plugins_conf}" @ONLY)

add_custom_target(mv_fbroot)
if(MV_ICUSHIM_TARGETS)
  add_dependencies(mv_fbroot ${MV_ICUSHIM_TARGETS})
endif()
