# The Debian packages (cpack in the native build folder): lumivert-cli_<version>_amd64.deb
# with the program, its picture-format module, its manual page (made from --help), its
# changelog, its licence as the copyright file, and the packages of the shared libraries they
# link as dependencies; liblumivert1 with the C API's library (engine/CMakeLists.txt), which
# opens that module; liblumivert-dev with its header, pkg-config file and CMake package.
# SOURCE_DATE_EPOCH, where set, stamps every file of the packages and the manual page's date.
if(WIN32)
  return()
endif()

include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME cli)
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
foreach(component_package IN ITEMS library:liblumivert1 development:liblumivert-dev)
  string(REPLACE ":" ";" component_package ${component_package})
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          RENAME copyright COMPONENT ${component})
  install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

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

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli library development)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME lumivert-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME liblumivert1)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# The picture-format module the library opens is the command line's package's; it is made for
# the same version.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "lumivert-cli (= ${PROJECT_VERSION})")
# Programs linking liblumivert.so.1 get liblumivert1 as their dependency; the linker's cache
# is renewed through its trigger when the package comes or goes.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/packaging/triggers)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/without_ldconfig_scripts.cmake)
string(CONCAT CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "This package holds liblumivert, the engine behind the C header lumivert.h,\n"
    "for programs to read a picture, apply the effects, render and write it.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME liblumivert-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "liblumivert1 (= ${PROJECT_VERSION})")
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "This package holds the header lumivert.h, the pkg-config file lumivert.pc\n"
    "and the CMake package Lumivert for building programs against liblumivert.")
include(CPack)
