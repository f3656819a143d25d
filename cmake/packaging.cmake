# The Debian package of the command line (cpack in the native build folder):
# lumivert-cli_<version>_amd64.deb with the program, its picture-format module, its manual
# page (made from --help), its changelog, its licence as the copyright file, and the packages
# of the shared libraries they link as dependencies. SOURCE_DATE_EPOCH, where set, stamps
# every file of the package and the manual page's date.
if(WIN32)
  return()
endif()

include(GNUInstallDirs)
set(package_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumivert-cli)
install(TARGETS lumivert-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lumivert_picture_formats)
  install(TARGETS lumivert_picture_formats LIBRARY DESTINATION ${picture_formats_install_dir})
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${package_doc_dir} RENAME copyright)

# gzip -n: no name or time in the header, so the package's bytes depend on its contents alone.
find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man REQUIRED)
set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/lumivert-cli.1.gz)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
# The English help: the manual is read in any locale.
add_custom_command(OUTPUT ${manual_page}
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 LANGUAGE=
          ${HELP2MAN} --no-info --name "lay glow and star effects over pictures"
          --output lumivert-cli.1 $<TARGET_FILE:lumivert-cli>
  COMMAND ${GZIP} -9nf lumivert-cli.1
  DEPENDS lumivert-cli
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  VERBATIM)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
add_custom_target(package_documents ALL DEPENDS ${manual_page} ${changelog})
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog} DESTINATION ${package_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivert-cli)
set(CPACK_PACKAGE_VENDOR "Lumivert developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "glow and star effects over pictures, filtered through a 2-D FFT")
# The control file's lines as they are shown: under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Lumivert lays glow, sparkle, star and streak effects over a picture. It\n"
    "takes the two-dimensional Fourier transform of the picture's brightness,\n"
    "multiplies or divides the spectrum by one of forty effect kernels,\n"
    "transforms back, colours the result and composites it with the picture and\n"
    "an optional background.\n"
    "This package holds lumivert-cli, the engine's command line, for one picture\n"
    "or a batch. It reads every common picture format through libvips and writes\n"
    "BMP, PNG, JPEG, TIFF, WebP, HEIC, AVIF and JPEG XL.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lumivert developers <lumivert@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
