# The build tree's data folder is the build folder itself, laid out as an installed one:
#   content/    a link to the source tree's, so an edit shows at the next start
#   generated/  written by tumbra-artgen (tools/artgen)
#   fonts/      the faces the text is drawn with, copied from Debian's fonts-dejavu-core
set(content_link ${CMAKE_BINARY_DIR}/content)
if(IS_SYMLINK ${content_link})
  file(REMOVE ${content_link})
endif()
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${content_link} SYMBOLIC)

set(TUMBRA_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf)
# Fonts hold no code: a cross build takes the build machine's.
find_path(TUMBRA_SYSTEM_FONT_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(TUMBRA_FONT_COPYRIGHT copyright PATHS /usr/share/doc/fonts-dejavu-core
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TUMBRA_SYSTEM_FONT_DIR)
  message(FATAL_ERROR "DejaVuSans.ttf not found: install Debian's fonts-dejavu-core (scripts/install-deps.sh)")
endif()
set(font_copies "")
foreach(font ${TUMBRA_FONT_FILES})
  list(APPEND font_copies ${TUMBRA_FONT_DIR}/${font})
  add_custom_command(OUTPUT ${TUMBRA_FONT_DIR}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TUMBRA_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${TUMBRA_SYSTEM_FONT_DIR}/${font} ${TUMBRA_FONT_DIR}/${font}
    DEPENDS ${TUMBRA_SYSTEM_FONT_DIR}/${font}
    VERBATIM)
endforeach()
# The fonts' licence travels with them.
if(TUMBRA_FONT_COPYRIGHT)
  list(APPEND font_copies ${TUMBRA_FONT_DIR}/COPYRIGHT)
  add_custom_command(OUTPUT ${TUMBRA_FONT_DIR}/COPYRIGHT
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TUMBRA_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${TUMBRA_FONT_COPYRIGHT} ${TUMBRA_FONT_DIR}/COPYRIGHT
    DEPENDS ${TUMBRA_FONT_COPYRIGHT}
    VERBATIM)
endif()
add_custom_target(tumbra_fonts ALL DEPENDS ${font_copies})

# Everything a program run from the build tree reads.
add_custom_target(tumbra_data ALL)
add_dependencies(tumbra_data tumbra_fonts tumbra_assets)
foreach(program tumbra tumbra-sim tumbra-lab)
  if(TARGET ${program})
    add_dependencies(${program} tumbra_data)
  endif()
endforeach()
