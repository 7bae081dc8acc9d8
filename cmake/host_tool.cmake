# poron_host_tool(NAME SOURCE [HEADER...]): a generator that runs at build
# time, on the build machine. Cross-compiling, the machine's own compiler makes
# it, so both systems get the very same bytes from it; the headers it includes
# from the project are named after the source. Sets NAME_EXE to the program;
# NAME is the target to depend on.
function(poron_host_tool name source)
  if(CMAKE_CROSSCOMPILING)
    find_program(PORON_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(exe ${CMAKE_CURRENT_BINARY_DIR}/${name}_host)
    add_custom_command(
      OUTPUT ${exe}
      COMMAND ${PORON_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} -o ${exe} ${source}
      DEPENDS ${source} ${ARGN}
      COMMENT "Building ${name} for the build machine"
      VERBATIM)
    add_custom_target(${name} DEPENDS ${exe})
  else()
    add_executable(${name} ${source})
    target_compile_features(${name} PRIVATE cxx_std_20)
    set(exe $<TARGET_FILE:${name}>)
  endif()
  set(${name}_EXE ${exe} PARENT_SCOPE)
endfunction()
