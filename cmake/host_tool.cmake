# A program the build runs on the build machine: the sound generator, the
# picture unpacker, the gatherer of drawn characters. Cross-compiling (Windows,
# the browser), it is made with the build machine's own compiler, so every
# system ships the very same bytes.
#   poron_host_tool(<name> <source> [LINK <library>...] [DEPENDS <project header>...])
# defines the target <name> and sets <name>_COMMAND to the program to run; the
# project's headers it includes are named after DEPENDS, so it is remade when
# they change.
function(poron_host_tool name source)
  cmake_parse_arguments(arg "" "" "LINK;DEPENDS" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    find_program(PORON_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(program ${CMAKE_CURRENT_BINARY_DIR}/${name}_host)
    list(TRANSFORM arg_LINK PREPEND -l)
    add_custom_command(
      OUTPUT ${program}
      COMMAND ${PORON_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} -o ${program} ${CMAKE_CURRENT_SOURCE_DIR}/${source}
              ${arg_LINK}
      DEPENDS ${source} ${arg_DEPENDS}
      COMMENT "Building ${name} for the build machine"
      VERBATIM)
    add_custom_target(${name} DEPENDS ${program})
  else()
    add_executable(${name} ${source})
    target_compile_features(${name} PRIVATE cxx_std_20)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    set(program $<TARGET_FILE:${name}>)
  endif()
  set(${name}_COMMAND ${program} PARENT_SCOPE)
endfunction()
