# The Windows build, cross-compiled with MinGW-w64 (cmake/mingw-w64-x86_64.cmake;
# tools/make-windows.sh is the one command): the Win32 backend, poron.exe and
# the zip a player unpacks. Included by the top CMakeLists.txt.

# Nothing to install on the player's machine: the C and C++ runtimes go into
# the program itself.
add_link_options(-static -static-libgcc -static-libstdc++)
# The same sources give the same program: no link time in its header.
add_link_options(-Wl,--no-insert-timestamp)

# Every program lands in the build folder itself, beside data/ and fonts/, as
# the player's unpacked folder has them: the tests find the face where the
# game does.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The face, loaded privately by the game from fonts/ beside it, with its licence.
set(PORON_FONT_DIR /usr/share/fonts/opentype/ipafont-gothic)
set(PORON_FONT_DOC_DIR /usr/share/doc/fonts-ipafont-gothic)
set(fontFile ${CMAKE_BINARY_DIR}/fonts/ipagp.ttf)
add_custom_command(
  OUTPUT ${fontFile}
  COMMAND ${CMAKE_COMMAND} -E copy ${PORON_FONT_DIR}/ipagp.ttf ${fontFile}
  DEPENDS ${PORON_FONT_DIR}/ipagp.ttf
  COMMENT "Copying the IPAPGothic face beside the program"
  VERBATIM)
add_custom_target(poron_font ALL DEPENDS ${fontFile})

# The Win32 pieces the headless test backend takes as well: text masks through
# GDI, the file calls and the folders. The rest of the folder is the real backend.
set(win32Dir ${CMAKE_SOURCE_DIR}/platform/win32)
set(win32Shared ${win32Dir}/win32_common.cpp ${win32Dir}/files_win32.cpp ${win32Dir}/text_gdi.cpp
                ${win32Dir}/folders_win32.cpp)
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS ${win32Dir}/*.cpp)
list(REMOVE_ITEM WIN32_SOURCES ${win32Shared})

add_library(poron_win32_system STATIC ${win32Shared})
target_link_libraries(poron_win32_system PUBLIC gdi32 user32 shell32 ole32 uuid)
add_dependencies(poron_win32_system poron_font)
set(PORON_SYSTEM_LIBS poron_win32_system)

add_library(poron_platform_win32 STATIC ${WIN32_SOURCES} ${PORON_END_PROGRAM})
target_link_libraries(poron_platform_win32 PUBLIC poron_platform_common poron_win32_system winmm dsound imm32)

# The program's icon (resource 1, which the window takes too): the flier's
# first pose on a clear square, as on the Linux desktop.
enable_language(RC)
find_program(IMAGEMAGICK_CONVERT NAMES convert magick REQUIRED)
set(iconFile ${CMAKE_BINARY_DIR}/poron.ico)
set(iconSheet ${PORON_PICTURE_PNG_DIR}/PicPoRight.png)
add_custom_command(
  OUTPUT ${iconFile}
  COMMAND ${IMAGEMAGICK_CONVERT} ${iconSheet} -crop 85x52+0+0 +repage -fuzz 3% -transparent black
          -background none -gravity center -extent 85x85 -define icon:auto-resize=256,48,32,16 ${iconFile}
  DEPENDS ${iconSheet}
  COMMENT "Drawing the program's icon"
  VERBATIM)
# Its version and manifest beside it: the version from the project, the
# copyright line from LICENSE, so neither is written twice.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE PORON_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9, -]+ " "" PORON_AUTHORS "${PORON_COPYRIGHT}")
set(PORON_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(manifestFile ${CMAKE_BINARY_DIR}/poron.manifest)
configure_file(${CMAKE_SOURCE_DIR}/tools/windows/poron.manifest.in ${manifestFile} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tools/windows/poron.rc.in ${CMAKE_BINARY_DIR}/poron.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/poron.rc PROPERTIES OBJECT_DEPENDS "${iconFile};${manifestFile}")

add_executable(poron WIN32 app/main.cpp ${CMAKE_BINARY_DIR}/poron.rc)
poron_link_game(poron poron_platform_win32)
add_dependencies(poron poron_data poron_font)

# The zip: poron-breaker-VERSION-windows-x64.zip, one folder of that name
# holding the program, data/, fonts/ with the face's licence, the game's
# LICENSE and a README.txt in Japanese and English.
install(TARGETS poron RUNTIME DESTINATION .)
install(DIRECTORY ${PORON_DATA_DIR} DESTINATION .)
install(FILES ${fontFile} DESTINATION fonts)
install(FILES ${PORON_FONT_DOC_DIR}/copyright DESTINATION fonts RENAME IPA_Font_License.txt)
install(FILES ${PORON_FONT_DOC_DIR}/Readme_IPAfont00303.txt DESTINATION fonts)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)
# Notepad reads it best with Windows line ends.
configure_file(${CMAKE_SOURCE_DIR}/tools/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME poron-breaker)
set(CPACK_PACKAGE_FILE_NAME poron-breaker-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Stripped and packed again in name order with one time for every file, so
# two builds give one zip: SOURCE_DATE_EPOCH when the builder sets it, else
# the last commit's, else (sources from an archive) that of CMakeLists.txt.
set(CPACK_PORON_STRIP ${CMAKE_STRIP})
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_PORON_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct OUTPUT_VARIABLE CPACK_PORON_SOURCE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT CPACK_PORON_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt CPACK_PORON_SOURCE_DATE_EPOCH "%s" UTC)
endif()
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/windows_zip.cmake)
include(CPack)
