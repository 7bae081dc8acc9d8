# The browser build (Emscripten): the game on the page's own APIs in
# platform/web/, and for the tests the headless backend with the POSIX file
# calls, run under Node. tools/make-web.sh drives it and lays out the site.

# Node has no canvas to draw text with; the suites that need text masks stay on
# the desktop, the rest (the replays among them) run in wasm.
add_library(poron_text_none STATIC tests/web/no_text.cpp)
add_library(poron_files_posix STATIC ${PORON_POSIX_FILE_SOURCES})
set(PORON_SYSTEM_LIBS poron_text_none poron_files_posix)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
add_library(poron_platform_web STATIC ${WEB_SOURCES} ${PORON_END_PROGRAM})
target_link_libraries(poron_platform_web PUBLIC poron_platform_common)
add_executable(poron_web app/web_main.cpp)
poron_link_game(poron_web poron_platform_web)
set_target_properties(poron_web PROPERTIES OUTPUT_NAME poron)
# The page starts the program itself, once the font and the cues have come.
target_link_options(poron_web PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0
                    -sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString,stringToUTF8 -sEXPORTED_FUNCTIONS=_main,_PoronNamePage,_PoronTakeInput,_PoronPaddleX,_PoronPaddleRightmost)
add_dependencies(poron_web poron_data)

# The page's key codes, from the game's own list (platform/keys.h), written
# into its input.js as a table by their names there, so that the page keeps no
# copy: the site and the page's tests take this input.js.
set(keysHeader ${CMAKE_SOURCE_DIR}/platform/keys.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${keysHeader})
file(READ ${keysHeader} keysText)
string(REGEX MATCHALL "Vk[A-Za-z0-9]+ = ('.'|[0-9]+)" keyDefinitions "${keysText}")
if(NOT keyDefinitions)
  message(FATAL_ERROR "no key codes named in ${keysHeader}")
endif()
set(keyTable)
foreach(definition ${keyDefinitions})
  string(REGEX REPLACE " = .*" "" name "${definition}")
  string(REGEX REPLACE ".* = " "" value "${definition}")
  if(value MATCHES "^'(.)'$")
    string(HEX "${CMAKE_MATCH_1}" hex)
    math(EXPR value "0x${hex}")
  endif()
  list(APPEND keyTable "${name}: ${value}")
endforeach()
list(JOIN keyTable ", " PAGE_KEY_CODES)
set(PORON_PAGE_INPUT_JS ${CMAKE_BINARY_DIR}/page/input.js)
configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/input.js ${PORON_PAGE_INPUT_JS} @ONLY)

# ---- the site's other files, made from the repo's sources into site-files/ ---
set(siteFiles ${CMAKE_BINARY_DIR}/site-files)
file(MAKE_DIRECTORY ${siteFiles}/data ${siteFiles}/icons)
# fontTools is the system's (Debian: python3-fonttools), so its Python.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(PORON_FULL_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf CACHE FILEPATH
    "The face the page's font is cut from (IPAPGothic)")

# The face cut to the characters the game and the page draw, under a name of
# its own, with the list it was cut to.
file(GLOB pageFiles CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/page/*.html
     ${CMAKE_SOURCE_DIR}/platform/web/page/*.js)
set(fontScript ${CMAKE_SOURCE_DIR}/tools/web/subset_font.py)
set(fontOutputs ${siteFiles}/data/poron-gothic.woff2 ${siteFiles}/data/poron-gothic-chars.txt)
add_custom_command(
  OUTPUT ${fontOutputs}
  COMMAND ${SYSTEM_PYTHON} ${fontScript} ${PORON_FULL_FONT} ${fontOutputs} ${PORON_DRAWN_CHARS_TXT} ${pageFiles}
  DEPENDS ${fontScript} ${PORON_FULL_FONT} ${PORON_DRAWN_CHARS_TXT} ${pageFiles}
  COMMENT "Cutting the page's font to the characters it draws"
  VERBATIM)

# The icons of the installed page, each drawn at its size from the game's icon.
set(iconFiles)
foreach(size 192 512)
  set(png ${siteFiles}/icons/icon-${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png} ${PORON_ICON_SVG}
    DEPENDS ${PORON_ICON_SVG}
    COMMENT "Rasterising icon.svg at ${size}x${size} for the page"
    VERBATIM)
  list(APPEND iconFiles ${png})
endforeach()

# The sounds in Ogg Opus, which is a tenth of the WAVs, and the tune as the
# desktop plays it: the same MIDI through FluidSynth and the same General MIDI
# sound font, recorded once here, in Opus and, for browsers without it, in
# Vorbis. The page picks by what the browser says it can play; the WAVs stay
# beside them for a browser with neither. Each stream gets the same serial
# number every time, so that an unchanged build gives the same bytes (and the
# service worker's cache keeps its name).
find_program(OPUSENC opusenc REQUIRED)
find_program(OGGENC oggenc REQUIRED)
find_program(FLUIDSYNTH fluidsynth REQUIRED)
set(soundFont /usr/share/sounds/sf2/TimGM6mb.sf2)
set(soundFiles)
# The page fetches the cues before the program has loaded, so it is given
# their names, in the program's order, as the site is assembled.
set(cueNames ${PORON_CUE_FILES})
list(TRANSFORM cueNames REPLACE "^(.*)\\.wav$" "\\1")
list(JOIN cueNames "\n" cueLines)
file(WRITE ${CMAKE_BINARY_DIR}/cue-names.txt "${cueLines}\n")
foreach(cue ${cueNames})
  set(opus ${siteFiles}/data/${cue}.opus)
  add_custom_command(
    OUTPUT ${opus}
    COMMAND ${OPUSENC} --quiet --serial 1 --bitrate 48 ${PORON_DATA_DIR}/${cue}.wav ${opus}
    DEPENDS ${PORON_DATA_DIR}/${cue}.wav
    COMMENT "Encoding ${cue}.wav in Opus"
    VERBATIM)
  list(APPEND soundFiles ${opus})
endforeach()
set(tuneWav ${CMAKE_BINARY_DIR}/d01.wav)
add_custom_command(
  OUTPUT ${tuneWav}
  COMMAND ${FLUIDSYNTH} -ni -q -F ${tuneWav} -r 48000 ${soundFont} ${PORON_DATA_DIR}/d01.mid
  DEPENDS ${PORON_DATA_DIR}/d01.mid ${soundFont}
  COMMENT "Recording the tune with FluidSynth"
  VERBATIM)
add_custom_command(
  OUTPUT ${siteFiles}/data/d01.opus
  COMMAND ${OPUSENC} --quiet --serial 1 --bitrate 32 ${tuneWav} ${siteFiles}/data/d01.opus
  DEPENDS ${tuneWav}
  COMMENT "Encoding the tune in Opus"
  VERBATIM)
add_custom_command(
  OUTPUT ${siteFiles}/data/d01.ogg
  COMMAND ${OGGENC} -Q -q 0 --serial 1 -o ${siteFiles}/data/d01.ogg ${tuneWav}
  DEPENDS ${tuneWav}
  COMMENT "Encoding the tune in Vorbis"
  VERBATIM)
list(APPEND soundFiles ${siteFiles}/data/d01.opus ${siteFiles}/data/d01.ogg)

add_custom_target(poron_site_files DEPENDS ${fontOutputs} ${iconFiles} ${soundFiles})
add_dependencies(poron_site_files poron_drawn_chars_files poron_data)
