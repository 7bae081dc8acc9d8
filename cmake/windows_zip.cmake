# CPack's last step for the Windows zip: strips the program and packs the
# staged folder again so that two builds of the same sources give the same
# bytes. CPack takes the files in the order the disk lists them, which differs
# from one disk to the next, and the modes the builder's umask gave them; here
# they go in name order, the program 0755 and the rest 0644, every one stamped
# with the same time (CMake's archiver honours SOURCE_DATE_EPOCH).

# strip writes the time it runs into the program's header, unless told
# another: 0, as the link left it.
set(ENV{SOURCE_DATE_EPOCH} 0)
execute_process(COMMAND ${CPACK_PORON_STRIP} --strip-all ${CPACK_TEMPORARY_DIRECTORY}/poron.exe RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot strip poron.exe: ${failed}")
endif()
file(GLOB_RECURSE staged RELATIVE ${CPACK_TOPLEVEL_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT staged)
foreach(f IN LISTS staged)
  set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(f MATCHES "\\.exe$")
    list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  file(CHMOD ${CPACK_TOPLEVEL_DIRECTORY}/${f} FILE_PERMISSIONS ${mode})
endforeach()
list(JOIN staged "\n" order)
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/zip-order.txt "${order}\n")
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_PORON_SOURCE_DATE_EPOCH})
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE ${zip})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip --files-from=zip-order.txt
                  WORKING_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot pack ${zip} again: ${failed}")
  endif()
endforeach()
