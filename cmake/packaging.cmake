# The Debian package of the command line (cpack in the native build folder):
# lumivert-cli_<version>_amd64.deb with the program, its picture-format module, its licence
# as the copyright file, and the packages of the shared libraries they link as dependencies.
if(WIN32)
  return()
endif()

include(GNUInstallDirs)
install(TARGETS lumivert-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lumivert_picture_formats)
  install(TARGETS lumivert_picture_formats LIBRARY DESTINATION ${picture_formats_install_dir})
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumivert-cli
        RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivert-cli)
set(CPACK_PACKAGE_VENDOR "Lumivert developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "glow, sparkle, star and streak effects over pictures, filtered in the frequency domain")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lumivert developers")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
