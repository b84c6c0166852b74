# Run by CPack between staging and packing: gives the Debian package the
# layout Debian's own tools would (games in /usr/games, and no .comment
# section in the program, as dh_strip leaves it). A plain install keeps the
# configured program directory.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(stage "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${stage}/games/serpina")
if(NOT CPACK_SERPINA_BINDIR STREQUAL "games")
  file(MAKE_DIRECTORY "${stage}/games")
  file(RENAME "${stage}/${CPACK_SERPINA_BINDIR}/serpina" "${program}")
  file(GLOB left "${stage}/${CPACK_SERPINA_BINDIR}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${stage}/${CPACK_SERPINA_BINDIR}")
  endif()
endif()

if(CPACK_STRIP_FILES)
  execute_process(COMMAND "${CPACK_OBJCOPY_EXECUTABLE}" --remove-section=.comment "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
