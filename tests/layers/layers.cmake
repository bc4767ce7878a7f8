# game/ and app/ cannot include a back-end header (cmake/layers.cmake).  Each probe is a
# one-line file built with the game's flags, outside the normal build; the test builds it
# and passes when the compiler stops with the shadow header's message.  One probe that
# includes an engine header must build, so a failure cannot come from the probe itself.
set(layer_probes
  "engine_text|engine/text/format.h|"
  "sdl|<SDL.h>|belongs to SDL2"
  "sdl_prefixed|<SDL2/SDL_mixer.h>|belongs to SDL2"
  "sdl_through_engine|\"engine/sdl/texture_cache.h\"|belongs to SDL2"
  "ffmpeg|<libavformat/avformat.h>|belongs to FFmpeg"
  "pcre2|<pcre2.h>|belongs to PCRE2"
  "icu|<unicode/uchar.h>|belongs to ICU"
  "fmt|<fmt/format.h>|belongs to fmt")
foreach(probe ${layer_probes})
  string(REPLACE "|" ";" fields "${probe}")
  list(GET fields 0 name)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  if(NOT header MATCHES "^[<\"]")
    set(header "\"${header}\"")
  endif()
  set(target lantern_layer_probe_${name})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/layer_probe.cpp)
  target_link_libraries(${target} PRIVATE lantern_game)
  target_compile_options(${target} PRIVATE ${LANTERN_WARNINGS})
  target_compile_definitions(${target} PRIVATE "LANTERN_PROBE_HEADER=${header}")
  lantern_forbid_backend_headers(${target})
  add_test(NAME layers.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  # Two builds in one tree at once would trip over each other's logs.
  set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK build_tree)
  if(expected)
    set_tests_properties(layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
endforeach()

# The folders of engine/ and game/ include one another only downwards, in the order that
# include_layers.py writes down (with its listed exceptions); a plain scan of #include
# lines, so it runs in well under a second.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME layers.includes
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/include_layers.py
                 ${CMAKE_SOURCE_DIR})
# ... and the check itself reports each kind of fault on a small tree made for it.
add_test(NAME layers.includes_self_test
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/include_layers.py --self-test)
# The game links without the authors' tools, by the build's own graph.
add_test(NAME layers.game_links_without_authoring
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DGENERATOR=${CMAKE_GENERATOR}"
                 -DOUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/link_graph
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_link_graph.cmake)
