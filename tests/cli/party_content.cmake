include_guard(GLOBAL)
# A content folder for the party runs: the bundled chapter as shipped, with a scene file
# whose start hands the player a full team, every tool and a spread of information
# items, so the bottom menu has pages to show without playing up to them.  Made at
# configure time (links to the shipped folders, one generated scene file).
set(LANTERN_PARTY_CONTENT ${CMAKE_CURRENT_BINARY_DIR}/cli/party_content)
set(party_scene_in ${CMAKE_SOURCE_DIR}/content/Scenes/GameScene.json)
set(party_start_in ${CMAKE_CURRENT_SOURCE_DIR}/data/party_start/startingBelongings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${party_scene_in} ${party_start_in})

file(MAKE_DIRECTORY ${LANTERN_PARTY_CONTENT}/Scenes)
foreach(folder Data Arts Audio Fonts Videos)
  if(NOT EXISTS ${LANTERN_PARTY_CONTENT}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content/${folder} ${LANTERN_PARTY_CONTENT}/${folder}
         SYMBOLIC)
  endif()
endforeach()
file(READ ${party_scene_in} party_scene)
file(READ ${party_start_in} party_start)
string(JSON party_scene SET "${party_scene}" startingBelongings "${party_start}")
file(WRITE ${LANTERN_PARTY_CONTENT}/Scenes/GameScene.json "${party_scene}")
