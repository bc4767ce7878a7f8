include_guard(GLOBAL)
# A content folder for the ending runs: a two-place story (tests/data/endings_story)
# whose bridge offers an ending with a revive and a fatal jump, on the bundled chapter's
# pictures, fonts, party tables and texts.  Made at configure time, of links.
set(LANTERN_ENDINGS_CONTENT ${CMAKE_CURRENT_BINARY_DIR}/cli/endings_content)
set(endings_story ${CMAKE_CURRENT_SOURCE_DIR}/data/endings_story)

file(MAKE_DIRECTORY ${LANTERN_ENDINGS_CONTENT}/Data)
function(lantern_endings_link from to)
  if(NOT EXISTS ${to})
    file(CREATE_LINK ${from} ${to} SYMBOLIC)
  endif()
endfunction()
foreach(folder Arts Audio Fonts Videos)
  lantern_endings_link(${CMAKE_SOURCE_DIR}/content/${folder} ${LANTERN_ENDINGS_CONTENT}/${folder})
endforeach()
lantern_endings_link(${endings_story}/Scenes ${LANTERN_ENDINGS_CONTENT}/Scenes)
foreach(table Character Tools Info texts dialogues)
  lantern_endings_link(${CMAKE_SOURCE_DIR}/content/Data/${table}.json
                       ${LANTERN_ENDINGS_CONTENT}/Data/${table}.json)
endforeach()
foreach(table events rewards DeathTable loadingConfig)
  lantern_endings_link(${endings_story}/Data/${table}.json
                       ${LANTERN_ENDINGS_CONTENT}/Data/${table}.json)
endforeach()
