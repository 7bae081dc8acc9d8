# The Windows build, cross-compiled with MinGW-w64 (cmake/mingw-w64-x86_64.cmake;
# tools/make-windows.sh is the one command): the Win32 backend, poron.exe and
# the zip a player unpacks. Included by the top CMakeLists.txt.

# Nothing to install on the player's machine: the C and C++ runtimes go into
# the program itself.
add_link_options(-static -static-libgcc -static-libstdc++)

# The two Win32 pieces the headless test backend needs as well: text masks
# through GDI and the file calls. The rest of the folder is the real backend.
set(win32Dir ${CMAKE_SOURCE_DIR}/platform/win32)
set(win32Shared ${win32Dir}/text_gdi.cpp ${win32Dir}/files_win32.cpp)
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS ${win32Dir}/*.cpp)
list(REMOVE_ITEM WIN32_SOURCES ${win32Shared})

if(NOT EXISTS ${win32Dir}/text_gdi.cpp)
  # Until the Win32 backend arrives: stand-ins for the headless tests only.
  add_library(poron_win32_system STATIC ${CMAKE_SOURCE_DIR}/tests/win32/stand_ins.cpp)
  target_link_libraries(poron_win32_system PUBLIC poron_platform_common gdi32)
  set(PORON_SYSTEM_LIBS poron_win32_system)
  return()
endif()

add_library(poron_win32_system STATIC ${win32Shared})
target_link_libraries(poron_win32_system PUBLIC poron_platform_common gdi32 user32 shell32 ole32)
set(PORON_SYSTEM_LIBS poron_win32_system)

add_library(poron_platform_win32 STATIC ${WIN32_SOURCES})
target_link_libraries(poron_platform_win32 PUBLIC poron_platform_common poron_win32_system
                      gdi32 user32 winmm dsound dxguid ole32 uuid shcore)

add_executable(poron WIN32 app/main.cpp)
target_link_libraries(poron PRIVATE poron_game poron_platform_win32 poron_game)
add_dependencies(poron poron_data)
