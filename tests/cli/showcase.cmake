# Runs of the real program: the showcase scene driven by scripts, and screenshots of it
# checked pixel by pixel (ShowcaseScreenshot in lantern_tests, which skips itself when
# it is not given a screenshot folder).
set(LANTERN_CLI_DIR ${CMAKE_CURRENT_SOURCE_DIR}/cli)
set(LANTERN_CLI_OUT ${CMAKE_CURRENT_BINARY_DIR}/cli)

add_test(NAME cli_frames_headless COMMAND lantern --headless --frames 30
         --data-dir ${LANTERN_CLI_OUT}/frames_headless)
add_test(NAME cli_frames_dummy COMMAND lantern --frames 30 --data-dir ${LANTERN_CLI_OUT}/frames_dummy)
set_tests_properties(cli_frames_dummy PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")

add_test(NAME cli_showcase_tap COMMAND lantern --headless --scene Showcase
         --data-dir ${LANTERN_CLI_OUT}/tap --script ${LANTERN_CLI_DIR}/showcase_tap.script)

# A failing command ends the run with a line naming the script line.
add_test(NAME cli_script_failure COMMAND lantern --headless --scene Showcase
         --data-dir ${LANTERN_CLI_OUT}/fail --script ${LANTERN_CLI_DIR}/showcase_fail.script)
set_tests_properties(cli_script_failure PROPERTIES
  PASS_REGULAR_EXPRESSION "showcase_fail.script:3: expect-text 不存在的文字")

# The screenshot run and its check.
lantern_screenshot_test(NAME cli_showcase_screenshot
  SCRIPT ${LANTERN_CLI_DIR}/showcase_screenshot.script
  CHECK ShowcaseScreenshot SHOTS_VAR LANTERN_SHOWCASE_SHOTS
  ARGS --scene Showcase)

# A wait-for command runs frames until its condition holds, and fails the run when the
# condition never comes.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cli/wait_for.script
  "frames 1\nwait-for-text 灯笼未点亮\ntap-text 点亮灯笼\nwait-for-text 灯笼亮了\n")
add_test(NAME cli_wait_for_holds COMMAND lantern --headless --scene Showcase
         --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/wait_for
         --script ${CMAKE_CURRENT_BINARY_DIR}/cli/wait_for.script)
