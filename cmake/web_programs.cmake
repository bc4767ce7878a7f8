# The web build's programs (scripts/build-web):
#   lantern-web   the page's game: storage in IndexedDB, the content preloaded, videos
#                 played by the browser (web/ holds its page, manifest and worker)
#   lantern       the game for node, reading the real file system (--headless runs)
#   lantern-sim   the simulator for node, the same
include_guard(GLOBAL)

# The threads the engine starts at most at once, so the pool can start every one of them
# at once: a thread the pool cannot start waits for the main thread to return to the
# browser, which hangs a main thread that joins it.  The long-lived ones are the file
# writer (engine/storage), the save writer (game/flow) and the ad network's reporter
# (engine/ads); the parallel table reader and picture decoder use at most 8 helpers
# each, one after the other (engine/core/helper_threads.h: kMaxHelperThreads, which this
# number defines).
set(LANTERN_WEB_LONG_LIVED_THREADS 3)
set(LANTERN_WEB_HELPER_THREADS 8)
math(EXPR LANTERN_WEB_THREAD_POOL "${LANTERN_WEB_LONG_LIVED_THREADS} + ${LANTERN_WEB_HELPER_THREADS}")
target_compile_definitions(lantern_engine PUBLIC LANTERN_MAX_HELPER_THREADS=${LANTERN_WEB_HELPER_THREADS})

set(LANTERN_WEB_COMMON_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sEXIT_RUNTIME=1 -sERROR_ON_UNDEFINED_SYMBOLS=1
)
if(LANTERN_WEB_THREADS)
  list(APPEND LANTERN_WEB_COMMON_LINK -sPTHREAD_POOL_SIZE=${LANTERN_WEB_THREAD_POOL})
endif()
# The node tools keep their functions' names (node --cpu-prof reads them; the code is
# the same).
set(LANTERN_WEB_NODE_LINK ${LANTERN_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 --profiling-funcs
  --pre-js ${CMAKE_SOURCE_DIR}/web/node_pre.js)
if(LANTERN_WEB_THREADS)
  # The file system lives on node's own thread, and node may block that thread outright
  # (Atomics.wait) when main waits for a worker that is writing a file through it: so
  # main runs on a thread of its own and node's thread only serves the files.
  math(EXPR _node_pool "${LANTERN_WEB_THREAD_POOL} + 1")
  list(APPEND LANTERN_WEB_NODE_LINK -sPROXY_TO_PTHREAD=1 -sPTHREAD_POOL_SIZE=${_node_pool})
endif()

target_link_options(lantern PRIVATE ${LANTERN_WEB_NODE_LINK})
target_link_options(lantern-sim PRIVATE ${LANTERN_WEB_NODE_LINK})
set_property(TARGET lantern lantern-sim APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node_pre.js)

add_executable(lantern-web app/lantern.cpp)
target_compile_options(lantern-web PRIVATE ${LANTERN_WARNINGS})
target_link_libraries(lantern-web PRIVATE lantern_game)
target_compile_definitions(lantern-web PRIVATE LANTERN_CONTENT_DIR="/content"
  LANTERN_VERSION="${PROJECT_VERSION}" LANTERN_PROGRAM_NAME="lantern")
# The content is one preloaded package, downloaded under the page's progress bar; the
# page's <video> plays a video from its bytes there.
# -Oz last, over the build type's level: binaryen's size passes on the page's download
# alone (the node tools keep their speed).
target_link_options(lantern-web PRIVATE ${LANTERN_WEB_COMMON_LINK} -Oz
  -sENVIRONMENT=web,worker -lidbfs.js -sEXIT_RUNTIME=0
  # SDL's audio calls autoResumeAudioContext and dynCall, which web/sdl_post.js brings.
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_lantern_web_find_clickable','_lantern_web_find_node','_lantern_web_text_showing','_lantern_web_page_hidden','_lantern_web_page_shown','_lantern_web_frames_run','_lantern_web_set_prefers_reduced_motion']"
  --post-js ${CMAKE_SOURCE_DIR}/web/sdl_post.js
  # The canvas's pixels per CSS pixel, capped (SDL asks for it through this function).
  --js-library ${CMAKE_SOURCE_DIR}/web/pixel_ratio.js
  --preload-file ${CMAKE_SOURCE_DIR}/content@/content)
set_property(TARGET lantern-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/sdl_post.js
  ${CMAKE_SOURCE_DIR}/web/pixel_ratio.js)

# The code the simulator does not run or runs little (drawing, text layout, pictures,
# sound, video, the scripted runs' harness, the page's UI templates, panels and scenes)
# is compiled for size: the page's download shrinks and the simulator keeps the
# speed of -O2 (the last -O on a command line wins over the build type's).
# The page's own build (not the node tools') also compiles for size what runs at a
# visit's steps rather than at every frame or choice: the start menu and save panels,
# the team's and belongings' panels, the puzzles' boards.
set(_cold_game "templates|comforts|reading|services|presentation|scenes")
if(NOT LANTERN_WEB_WASM_EXCEPTIONS)
  string(APPEND _cold_game "|flow|party|puzzles")
endif()
foreach(_target lantern_engine lantern_game)
  get_target_property(_sources ${_target} SOURCES)
  foreach(_source ${_sources})
    if(_source MATCHES "^(${CMAKE_SOURCE_DIR}/)?(engine/(sdl|video|audio|ads|tween|text|resources|harness)|game/(${_cold_game}))/")
      set_source_files_properties(${_source} TARGET_DIRECTORY ${_target} PROPERTIES COMPILE_OPTIONS -Os)
    endif()
  endforeach()
endforeach()


# A check that the node tools' exceptions are caught (scripts/test-web runs it).
add_executable(lantern-web-exceptions tests/web/exceptions_check.cpp)
target_compile_options(lantern-web-exceptions PRIVATE ${LANTERN_WARNINGS})
target_link_libraries(lantern-web-exceptions PRIVATE lantern_engine)
target_link_options(lantern-web-exceptions PRIVATE ${LANTERN_WEB_NODE_LINK})
