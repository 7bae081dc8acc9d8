# The system layout, for the Debian package: one program for every user in
# games/, its sounds and tune in share/games/poron/data (found from the
# program's folder, so an unpacked package runs from where it lies), and each
# player's record in their own data folder.
set(installFiles ${CMAKE_CURRENT_SOURCE_DIR}/install)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                               WORLD_READ WORLD_EXECUTE)

install(TARGETS poron RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/games/poron)

set(PORON_LAUNCHER ${CMAKE_INSTALL_PREFIX}/games/poron)
configure_file(${installFiles}/${PORON_APP_ID}.desktop.in ${CMAKE_BINARY_DIR}/${PORON_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PORON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${installFiles}/${PORON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the package's changelog, compressed the way Debian
# wants them: best compression, no name or time stamp inside.
set(gzipped)
foreach(doc poron.6 changelog.Debian)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${installFiles}/${doc} ${CMAKE_BINARY_DIR}/${doc}.gz
    DEPENDS ${installFiles}/${doc}
    VERBATIM)
  list(APPEND gzipped ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(poron_docs ALL DEPENDS ${gzipped})
install(FILES ${CMAKE_BINARY_DIR}/poron.6.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/man/man6)
install(FILES ${installFiles}/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/poron)

# The package itself: CPack's Debian generator over the rules above.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME poron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "Poron Breaker authors <poron-breaker@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paddle-and-ball battle game with a Japanese interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Keep a ball in play with a mouse-driven paddle and hit Poron, a large flier
walking along the top of the screen, three times to clear each of four
stages: through pulsing block rows, droppings, a barrier shield, an idiom
quiz, a block wall, bullets and a cage. Full screen at 640x480 with its
aspect kept, sound effects and optional music.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: the Japanese face and the General MIDI sound font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, timgm6mb-soundfont")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
