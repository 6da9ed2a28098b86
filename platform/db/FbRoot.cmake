# Builds the project-owned Firebird root folder (FIREBIRD=<build>/fbroot):
# our firebird.conf, the engine plugins and the intl module with its
# configuration, all as real files (a symbolic link to fbintl.conf makes the
# engine report WIN1252 as not installed).
find_path(MV_FB_LIBDIR plugins/libEngine12.so
  PATHS /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird
  NO_DEFAULT_PATH)
if(NOT MV_FB_LIBDIR)
  message(FATAL_ERROR "Firebird engine not found (Debian package firebird3.0-server-core)")
endif()
set(_out "${MV_FBROOT}")
file(MAKE_DIRECTORY "${_out}/plugins" "${_out}/intl")
configure_file("${CMAKE_CURRENT_LIST_DIR}/fbroot/firebird.conf" "${_out}/firebird.conf" COPYONLY)
configure_file("${MV_FB_LIBDIR}/plugins.conf" "${_out}/plugins.conf" COPYONLY)
configure_file("${MV_FB_LIBDIR}/firebird.msg" "${_out}/firebird.msg" COPYONLY)
configure_file("${MV_FB_LIBDIR}/intl/fbintl.conf" "${_out}/intl/fbintl.conf" COPYONLY)
configure_file("${MV_FB_LIBDIR}/intl/libfbintl.so" "${_out}/intl/libfbintl.so" COPYONLY)
file(GLOB _plugins "${MV_FB_LIBDIR}/plugins/*.so")
foreach(p ${_plugins})
  get_filename_component(n "${p}" NAME)
  configure_file("${p}" "${_out}/plugins/${n}" COPYONLY)
endforeach()
add_custom_target(mv_fbroot)
