# What `cmake --install` puts under the prefix:
#   lib/libzymqix_*.so.<version>     the libraries, with their SONAME links
#   include/zymqix/{vcl,rt,db_rt,dt,db_dt}/...   the headers, by the same paths
#                                    as in the source tree
#   lib/cmake/ZYMQIX/                find_package(ZYMQIX): ZYMQIX::vcl, ZYMQIX::rt,
#                                    ZYMQIX::db_rt, ZYMQIX::dt, ZYMQIX::db_dt and
#                                    the five platform layers, each bringing what
#                                    it links
#   lib/pkgconfig/zymqix.pc          the same for pkg-config (every library)
#   bin/                             zymqix-stats and the demo
if(ZYMQIX_FUZZ)
  return()  # the fuzz build's libraries are static and instrumented for libFuzzer
endif()

set(ZYMQIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZYMQIX)

# Installed libraries find each other, and the programs find them, wherever the
# prefix is.
foreach(t ${ZYMQIX_EXPORTED_TARGETS})
  get_target_property(type ${t} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    set_target_properties(${t} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

install(TARGETS ${ZYMQIX_EXPORTED_TARGETS} EXPORT ZYMQIXTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(dir vcl rt db_rt dt db_dt)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${ZYMQIX_INCLUDE_SUBDIR}
    FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT ZYMQIXTargets NAMESPACE ZYMQIX:: DESTINATION ${ZYMQIX_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZYMQIXConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZYMQIXConfig.cmake INSTALL_DESTINATION ${ZYMQIX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZYMQIXConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZYMQIXConfig.cmake ${PROJECT_BINARY_DIR}/ZYMQIXConfigVersion.cmake
  DESTINATION ${ZYMQIX_CMAKE_DIR})

# The .pc file finds the prefix from its own place, so `cmake --install
# --prefix` anywhere gives a working file.
file(RELATIVE_PATH ZYMQIX_PC_TO_PREFIX /zymqix_prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /zymqix_prefix)
set(ZYMQIX_PC_LIBS)
# Top layer first, so that a static link would resolve too.
foreach(t zymqix_db_dt zymqix_dt zymqix_db_rt zymqix_rt vcl_dbcontrols vcl_controls vcl_gdi vcl_data vcl_core)
  get_target_property(out ${t} OUTPUT_NAME)
  string(APPEND ZYMQIX_PC_LIBS " -l${out}")
endforeach()
set(ZYMQIX_PC_LIBS_EXTRA "-pthread")
if(ZYMQIX_SANITIZE)
  string(APPEND ZYMQIX_PC_LIBS_EXTRA " -fsanitize=address,undefined")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/zymqix.pc.in ${PROJECT_BINARY_DIR}/zymqix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zymqix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

foreach(program zymqix-stats zymqix-demo)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
