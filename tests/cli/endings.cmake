# The ending, revive and game-over panels of the real game on the endings fixture story
# (endings_content.cmake), with the simulated advertisement over the ending: screenshots
# checked pixel by pixel (EndingsScreenshot in lantern_tests).
include(${CMAKE_CURRENT_LIST_DIR}/endings_content.cmake)

lantern_screenshot_test(NAME cli_endings_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/endings_screenshot.script
  CHECK EndingsScreenshot SHOTS_VAR LANTERN_ENDINGS_SHOTS
  ARGS --scene GameScene --content ${LANTERN_ENDINGS_CONTENT} --size 960x540 --ad-seconds 2)

# The loading scene on the way home to the start menu "GameStart".
set(endings_loading_out ${CMAKE_CURRENT_BINARY_DIR}/cli/endings_loading)
# The tip rotation is kept in the data folder's settings: every run starts from none, so
# the first tip is the fixture's one hint.
add_test(NAME cli_endings_loading_clean
         COMMAND ${CMAKE_COMMAND} -E rm -rf ${endings_loading_out})
set_tests_properties(cli_endings_loading_clean PROPERTIES FIXTURES_SETUP endings_loading_clean)
add_test(NAME cli_endings_loading_run COMMAND lantern --scene GameScene --content ${LANTERN_ENDINGS_CONTENT}
         --size 960x540 --data-dir ${endings_loading_out}/data
         --screenshot-dir ${endings_loading_out}
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/loading_screenshot.script)
set_tests_properties(cli_endings_loading_run PROPERTIES FIXTURES_SETUP endings_loading
  FIXTURES_REQUIRED endings_loading_clean FAIL_REGULAR_EXPRESSION "${LANTERN_WINDOW_RUN_FAILURES}"
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
add_test(NAME cli_endings_loading_check COMMAND lantern_tests --gtest_filter=LoadingScreenshot.*)
set_tests_properties(cli_endings_loading_check PROPERTIES FIXTURES_REQUIRED endings_loading
  ENVIRONMENT "LANTERN_LOADING_SHOTS=${endings_loading_out};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
set_property(GLOBAL APPEND PROPERTY LANTERN_SCREENSHOT_CHECK_SUITES LoadingScreenshot)
