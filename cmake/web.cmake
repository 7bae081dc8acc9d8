# The browser build (Emscripten): the game on the page's own APIs in
# platform/web/, and for the tests the headless backend with the POSIX file
# calls, run under Node. tools/make-web.sh drives it and lays out the site.

# Node has no canvas to draw text with; the suites that need text masks stay on
# the desktop, the rest (the replays among them) run in wasm.
add_library(poron_text_none STATIC tests/web/no_text.cpp)
add_library(poron_files_posix STATIC ${PORON_POSIX_FILE_SOURCES})
set(PORON_SYSTEM_LIBS poron_text_none poron_files_posix)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
add_executable(poron_web app/web_main.cpp ${WEB_SOURCES} ${PORON_END_PROGRAM})
target_link_libraries(poron_web PRIVATE poron_game poron_platform_common poron_game)
set_target_properties(poron_web PROPERTIES OUTPUT_NAME poron)
# The page starts the program itself, once the font has loaded.
target_link_options(poron_web PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0
                    -sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString,stringToUTF8 -sEXPORTED_FUNCTIONS=_main,_PoronNamePage)
add_dependencies(poron_web poron_data)
