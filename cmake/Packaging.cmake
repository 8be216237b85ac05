# The Debian package: what `cmake --install` puts under a prefix, under /usr,
# with the documents Debian asks of every package.
#
#   cmake --build --preset release --target package
#
# or, with the program and its data already built, `cpack -G DEB` in the
# build folder.

# Debian wants its documents compressed without a name or a time stamp in
# them, so that the same text gives the same bytes.
find_program(PELORA_GZIP gzip REQUIRED)
set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
set(manual_gz ${packaging_dir}/pelora.6.gz)
set(manual_es_gz ${packaging_dir}/es/pelora.6.gz)
set(changelog_gz ${packaging_dir}/changelog.gz)
foreach(pair "${PROJECT_SOURCE_DIR}/docs/pelora.6|${manual_gz}"
             "${PROJECT_SOURCE_DIR}/docs/pelora.es.6|${manual_es_gz}"
             "${PROJECT_SOURCE_DIR}/packaging/debian/changelog|${changelog_gz}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(
        OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_dir}/es
        COMMAND ${PELORA_GZIP} -9 -n -c ${source} > ${target}
        DEPENDS ${source}
        VERBATIM)
endforeach()
add_custom_target(pelora_docs ALL DEPENDS ${manual_gz} ${manual_es_gz} ${changelog_gz})

# Symbols resolved at start, so that the relocation table can be made
# read-only: the hardening Debian expects of a program.
target_link_options(pelora PRIVATE LINKER:-z,relro LINKER:-z,now)

include(GNUInstallDirs)
install(FILES ${manual_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The Spanish page where man finds it for a Spanish locale.
install(FILES ${manual_es_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man6)
install(FILES packaging/debian/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelora)
# The package's version is the product's, whatever the project's own version
# numbering of builds says.
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Qev Software")
set(CPACK_PACKAGE_CONTACT "Qev Software <tollivar@hobbeck.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://hobbeck.example")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "geography tutor for the 48 contiguous United States")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Tollivar teaches the places and names of the 48 contiguous United States.
One window shows a scrolling map of the states beside the alphabetical list
of their names, with three modes:

 * Explore the USA: the state under the mouse lights up and its name is
   selected; picking a name brings its state into view.
 * Find states: the tutor names the states in random order and you click
   each on the map.
 * Identify states: the map highlights the states in random order and you
   pick each name in the list.

A score line counts right answers and turns, and the states missed in a
quiz stay bold in the list for review.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the program links; the fonts are found at
# run time: Liberation Sans and Serif have the metrics of the faces the
# windows were laid out with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
# Without an X display the tutor runs natively on Wayland; in another
# language than English, Qt's own translations name the message boxes'
# buttons in it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
