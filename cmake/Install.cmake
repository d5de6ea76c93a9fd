# What `cmake --install` puts where (the GNU install folders under the prefix), and the Debian package that cpack
# makes of it: the player and its window library (app/InstallLayout.h), the assets, the licence and the notices, a
# desktop entry with its icons, the AppStream metadata and the man page. The icons and the man page are made by the
# build: the icons from the menu's Play button (tools/icon-png), the page from the player's own --help.
set(DTD_APP_ID org.doughtodoor.game)
set(DTD_RELEASE_DATE 2027-01-03)  # of this version, for the metadata and the man page
set(DTD_ICON_ART ${CMAKE_SOURCE_DIR}/assets/art/play_button.svg ${CMAKE_SOURCE_DIR}/assets/art/play_icon.svg)
set(DTD_ICON_SIZES 16 24 32 48 64 128 256 512)
set(out ${CMAKE_BINARY_DIR}/install)

add_subdirectory(tools/icon-png)
set(icons)
foreach(size IN LISTS DTD_ICON_SIZES)
  add_custom_command(OUTPUT ${out}/icons/${size}.png
    COMMAND icon-png ${out}/icons/${size}.png ${size} 1 00000000 ${DTD_ICON_ART}
    DEPENDS icon-png ${DTD_ICON_ART} VERBATIM)
  list(APPEND icons ${out}/icons/${size}.png)
  install(FILES ${out}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${DTD_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${out}/dough-to-door.6
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:dough-to-door> -DOUT=${out}/dough-to-door.6
    -DVERSION=${PROJECT_VERSION} -DDATE=${DTD_RELEASE_DATE} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS dough-to-door ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
add_custom_target(dtd_install_files ALL DEPENDS ${icons} ${out}/dough-to-door.6)
configure_file(packaging/dough-to-door.desktop.in ${out}/${DTD_APP_ID}.desktop @ONLY)
configure_file(packaging/dough-to-door.metainfo.xml.in ${out}/${DTD_APP_ID}.metainfo.xml @ONLY)

install(TARGETS dough-to-door RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${DTD_WINDOW_LIBRARY} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/dough-to-door)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dough-to-door)
install(FILES LICENSE THIRD_PARTY.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${out}/${DTD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${out}/${DTD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${out}/dough-to-door.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The installed game played from another folder: the player finds its assets and its window library (a screenshot
# opens it) from its own folder, also once the whole installation has moved; without its assets it names --assets.
add_test(NAME install_plays_from_elsewhere
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
    -DBINDIR=${CMAKE_INSTALL_BINDIR} -DLIBDIR=${CMAKE_INSTALL_LIBDIR} -DDATADIR=${CMAKE_INSTALL_DATADIR}
    -DDOCDIR=${CMAKE_INSTALL_DOCDIR} -DMANDIR=${CMAKE_INSTALL_MANDIR} -DAPP_ID=${DTD_APP_ID}
    "-DICON_SIZES=${DTD_ICON_SIZES}" -P ${CMAKE_SOURCE_DIR}/tests/install/install_and_play.cmake)
set_tests_properties(install_plays_from_elsewhere PROPERTIES ENVIRONMENT "${DTD_SDL_TEST_ENV}")
add_test(NAME man_page_lists_every_option
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:dough-to-door> -DPAGE=${out}/dough-to-door.6
    -P ${CMAKE_SOURCE_DIR}/tests/install/man_page.cmake)
find_program(DTD_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(DTD_APPSTREAMCLI appstreamcli)
if(DTD_DESKTOP_FILE_VALIDATE AND DTD_APPSTREAMCLI)
  add_test(NAME desktop_entry_valid COMMAND ${DTD_DESKTOP_FILE_VALIDATE} ${out}/${DTD_APP_ID}.desktop)
  add_test(NAME metainfo_valid COMMAND ${DTD_APPSTREAMCLI} validate --no-net --pedantic ${out}/${DTD_APP_ID}.metainfo.xml)
  # careful: both pass what they only warn of, and the metadata's hints are shown with --pedantic only
  set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "(error|warning|hint): ")
  set_tests_properties(metainfo_valid PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[EWIP]: ")
else()
  message(STATUS "desktop-file-validate or appstreamcli missing (scripts/setup installs them): their checks are left out")
endif()

# The package: cpack -G DEB in the build folder (cpack --preset deb after the release preset's build).
set(CPACK_PACKAGE_NAME dough-to-door)
set(CPACK_PACKAGE_VENDOR "The Dough to Door developers")
set(CPACK_PACKAGE_CONTACT "The Dough to Door developers <dough-to-door@example.invalid>" CACHE STRING
  "The package's maintainer, as Debian's control file names one")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pizza-making game, from the flour to the delivery bike")
set(CPACK_PACKAGE_DESCRIPTION "A casual pizza-making game for mouse or finger: the dough is mixed, divided, rolled \
and plated, sauced and cheesed, topped, baked, boxed onto a bike and delivered.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# the libraries' packages from what the binaries link (dpkg-shlibdeps), the fonts the renderer reads by path
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-lobster")
include(CPack)
