# cmake -DSOURCE_DIR=… -DGENERATOR=… -DOUT_DIR=… -P lantern_link_graph.cmake
#
# The game links without the story authors' tools: CMake's own graph of the build (its
# --graphviz output, one file per target listing everything the target links, directly
# or not) must not name lantern_authoring for the game, and must name it for lantern-lint,
# so the check cannot pass because the library was renamed.
# The graph comes from a tree of its own (configured, never built): configuring the tree
# the other tests run in would write its files again under them.
set(tree ${OUT_DIR}/tree)
set(graphs ${OUT_DIR}/graph)
file(REMOVE_RECURSE ${graphs})
file(MAKE_DIRECTORY ${graphs})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} -G ${GENERATOR}
                        --graphviz=${graphs}/build.dot
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring ${SOURCE_DIR} in ${tree} failed: ${status}")
endif()

function(links target library result)
  set(graph ${graphs}/build.dot.${target})
  if(NOT EXISTS ${graph})
    message(FATAL_ERROR "the build has no target ${target} (no ${graph})")
  endif()
  file(READ ${graph} text)
  if(text MATCHES "label = \"${library}\"")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

links(lantern lantern_authoring game_links)
if(game_links)
  message(FATAL_ERROR "lantern links lantern_authoring; the game must link without it")
endif()
links(lantern lantern_game game_has_game)
links(lantern-lint lantern_authoring lint_links)
if(NOT game_has_game OR NOT lint_links)
  message(FATAL_ERROR "the build graph lost its libraries: lantern -> lantern_game "
                      "${game_has_game}, lantern-lint -> lantern_authoring ${lint_links}")
endif()
message(STATUS "lantern links lantern_game and not lantern_authoring")
