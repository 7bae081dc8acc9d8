# The Windows backend's own tests, for the cross build's wiring:
#   include(${CMAKE_SOURCE_DIR}/tests/win32/sources.cmake)
#   add_executable(poron_win32_tests ${PORON_WIN32_TEST_SOURCES})
#   target_link_libraries(poron_win32_tests PRIVATE ${PORON_WIN32_TEST_LIBS} gtest_main)
#   (the face: copy /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf to
#    $<TARGET_FILE_DIR:poron_win32_tests>/fonts/ipagp.ttf before the run)
#   add_test(NAME windows_backend_tests COMMAND poron_win32_tests --gtest_brief=1)
# The tests link every file of the backend and the platform's plumbing every
# backend shares, but not the shared drawing code (support.cpp stands in for
# the back buffer), so nothing else of the game. Each file named in full:
# run-under-wine.sh reads these lists too.
set(win32TestDir ${CMAKE_CURRENT_LIST_DIR})
set(win32Dir ${CMAKE_SOURCE_DIR}/platform/win32)
set(PORON_WIN32_TEST_SOURCES
    ${win32TestDir}/support.cpp
    ${win32TestDir}/test_input_win32.cpp
    ${win32TestDir}/test_files_win32.cpp
    ${win32TestDir}/test_text_gdi.cpp
    ${win32TestDir}/test_sound_win32.cpp
    ${win32Dir}/win32_common.cpp
    ${win32Dir}/win32_display.cpp
    ${win32Dir}/win32_input.cpp
    ${win32Dir}/win32_system.cpp
    ${win32Dir}/wait_win32.cpp
    ${win32Dir}/failure_box.cpp
    ${win32Dir}/files_win32.cpp
    ${win32Dir}/folders_win32.cpp
    ${win32Dir}/text_gdi.cpp
    ${CMAKE_SOURCE_DIR}/platform/wave_reader.cpp
    ${win32Dir}/sound_win32.cpp
    ${CMAKE_SOURCE_DIR}/platform/random.cpp
    ${CMAKE_SOURCE_DIR}/platform/key_state.cpp
    ${CMAKE_SOURCE_DIR}/platform/events.cpp
    ${CMAKE_SOURCE_DIR}/platform/screen_keys.cpp
    ${CMAKE_SOURCE_DIR}/platform/pace_wait.cpp
    ${CMAKE_SOURCE_DIR}/platform/sound_calc.cpp
    ${CMAKE_SOURCE_DIR}/platform/shown_text.cpp
    ${CMAKE_SOURCE_DIR}/platform/end_program.cpp)
set(PORON_WIN32_TEST_LIBS gdi32 user32 winmm dsound imm32 shell32 ole32 uuid)

# The smoke run of the real window (needs a desktop: Xvfb under Wine here):
#   add_executable(poron_win32_smoke WIN32 ${PORON_WIN32_SMOKE_SOURCES})
#   target_link_libraries(poron_win32_smoke PRIVATE ${PORON_WIN32_TEST_LIBS})
#   with data/ (the five cues and d01.mid) copied beside it; exit status 0.
set(PORON_WIN32_SMOKE_SOURCES ${win32TestDir}/smoke.cpp ${win32TestDir}/support.cpp ${win32Dir}/win32_common.cpp
    ${win32Dir}/win32_display.cpp ${win32Dir}/win32_input.cpp ${win32Dir}/win32_system.cpp
    ${win32Dir}/wait_win32.cpp ${win32Dir}/failure_box.cpp ${win32Dir}/files_win32.cpp
    ${CMAKE_SOURCE_DIR}/platform/wave_reader.cpp ${win32Dir}/sound_win32.cpp
    ${CMAKE_SOURCE_DIR}/platform/random.cpp
    ${CMAKE_SOURCE_DIR}/platform/key_state.cpp
    ${CMAKE_SOURCE_DIR}/platform/events.cpp
    ${CMAKE_SOURCE_DIR}/platform/screen_keys.cpp
    ${CMAKE_SOURCE_DIR}/platform/pace_wait.cpp
    ${CMAKE_SOURCE_DIR}/platform/sound_calc.cpp
    ${CMAKE_SOURCE_DIR}/platform/shown_text.cpp
    ${CMAKE_SOURCE_DIR}/platform/end_program.cpp)

# The cues played through the real DirectSound backend and measured from a
# recording (tests/win32/cues_heard.sh): the smoke run's files, its own main.
list(TRANSFORM PORON_WIN32_SMOKE_SOURCES REPLACE "/smoke\\.cpp$" "/cues_heard.cpp" OUTPUT_VARIABLE
     PORON_WIN32_CUES_SOURCES)
