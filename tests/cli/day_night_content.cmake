include_guard(GLOBAL)
# A content folder for the day and night run: the bundled chapter as shipped, with a
# scene file in which the lantern shop already holds the event the first night ends
# with, its dawn (the chapter's first night has no day event of its own, and an outcome
# places this one only after the theatre's mirror).  Made at configure time (links to
# the shipped folders, one generated scene file).
set(LANTERN_DAY_NIGHT_CONTENT ${CMAKE_CURRENT_BINARY_DIR}/cli/day_night_content)
set(LANTERN_DAWN_EVENT R1D1E01D)
set(day_night_scene_in ${CMAKE_SOURCE_DIR}/content/Scenes/GameScene.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${day_night_scene_in})

file(MAKE_DIRECTORY ${LANTERN_DAY_NIGHT_CONTENT}/Scenes)
foreach(folder Data Arts Audio Fonts Videos)
  if(NOT EXISTS ${LANTERN_DAY_NIGHT_CONTENT}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content/${folder} ${LANTERN_DAY_NIGHT_CONTENT}/${folder}
         SYMBOLIC)
  endif()
endforeach()
file(READ ${day_night_scene_in} day_night_scene)
string(JSON location_count LENGTH "${day_night_scene}" locations)
set(shop_index -1)
math(EXPR last "${location_count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${day_night_scene}" locations ${i} locationName)
  if(name STREQUAL "灯笼铺")
    set(shop_index ${i})
  endif()
endforeach()
if(shop_index LESS 0)
  message(FATAL_ERROR "day_night_content: the bundled scene has no 灯笼铺")
endif()
string(JSON day_night_scene SET "${day_night_scene}" locations ${shop_index} eventID
       "\"${LANTERN_DAWN_EVENT}\"")
file(WRITE ${LANTERN_DAY_NIGHT_CONTENT}/Scenes/GameScene.json "${day_night_scene}")
