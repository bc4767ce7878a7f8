# The bundled chapter played headless: tap a location, read every page, choose the first
# option, play the event it leads to, close the panel and tap the map again.
add_test(NAME cli_story_walk COMMAND lantern --headless --scene GameScene --content ${CMAKE_SOURCE_DIR}/content
         --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/story_walk
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/story_walk.script)
set_tests_properties(cli_story_walk PROPERTIES FAIL_REGULAR_EXPRESSION "\\[Error\\]")
# Outcomes on the real panel: an outcome text and the option list after it, a locked
# place unlocked by an outcome, revealed after the close and entered.
add_test(NAME cli_story_outcomes COMMAND lantern --headless --scene GameScene --content ${CMAKE_SOURCE_DIR}/content
         --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/story_outcomes
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/story_outcomes.script)
set_tests_properties(cli_story_outcomes PROPERTIES FAIL_REGULAR_EXPRESSION "\\[Error\\]")
# The same chapter by keyboard: Space and Enter turn pages, number keys choose, Escape
# cancels the augment area.
add_test(NAME cli_keyboard_walk COMMAND lantern --headless --scene GameScene --content ${CMAKE_SOURCE_DIR}/content
         --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/keyboard_walk
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/keyboard_walk.script)
set_tests_properties(cli_keyboard_walk PROPERTIES FAIL_REGULAR_EXPRESSION "\\[Error\\]")
# A step that finds nothing to tap ends the run with its line and status 1.
add_test(NAME cli_story_missing_card
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lantern>
                 "-DARGS=--headless;--scene;GameScene;--content;${CMAKE_SOURCE_DIR}/content;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/cli/story_missing_card;--script;${CMAKE_CURRENT_SOURCE_DIR}/cli/missing_card.script"
                 -DEXPECT_STATUS=1 "-DEXPECT_OUT="
                 "-DEXPECT_ERR=missing_card.script:5: tap-text 石桥桥墩的铁环上，一段麻绳断口齐整: no active clickable element shows this text"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/command_line_case.cmake)
