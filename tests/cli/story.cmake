# The bundled chapter played headless: tap a location, read every page, see the options.
add_test(NAME cli_story_walk COMMAND lantern --headless --content ${CMAKE_SOURCE_DIR}/content
         --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/story_walk
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/story_walk.script)
set_tests_properties(cli_story_walk PROPERTIES FAIL_REGULAR_EXPRESSION "\\[Error\\]")
