# The system layout, for the Debian package (debian/rules): one program for
# every user in games/, its sounds and tune in share/games/poron/data (found
# from the program's folder, so an unpacked package runs from where it lies),
# and each player's record in their own data folder.
set(installFiles ${CMAKE_CURRENT_SOURCE_DIR}/install)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                               WORLD_READ WORLD_EXECUTE)

install(TARGETS poron RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/games/poron)

set(PORON_LAUNCHER ${CMAKE_INSTALL_PREFIX}/games/poron)
configure_file(${installFiles}/${PORON_APP_ID}.desktop.in ${CMAKE_BINARY_DIR}/${PORON_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PORON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${installFiles}/${PORON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${installFiles}/poron.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
