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

# The screenshot run and its check, once per video driver.
function(lantern_showcase_screenshots name driver)
  set(out ${LANTERN_CLI_OUT}/${name})
  file(REMOVE_RECURSE ${out})
  add_test(NAME ${name}_run COMMAND ${ARGN} $<TARGET_FILE:lantern> --scene Showcase
           --data-dir ${out}/data --screenshot-dir ${out}
           --script ${LANTERN_CLI_DIR}/showcase_screenshot.script)
  set_tests_properties(${name}_run PROPERTIES FIXTURES_SETUP ${name}
    ENVIRONMENT "SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  add_test(NAME ${name}_check COMMAND lantern_tests --gtest_filter=ShowcaseScreenshot.*)
  set_tests_properties(${name}_check PROPERTIES FIXTURES_REQUIRED ${name}
    ENVIRONMENT "LANTERN_SHOWCASE_SHOTS=${out}")
endfunction()

lantern_showcase_screenshots(cli_screenshot_dummy dummy)
# The X variant needs Xvfb; the sanitizer run (and any machine without it) uses the
# dummy driver alone.
find_program(XVFB_RUN xvfb-run)
find_program(XVFB Xvfb)
if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
  lantern_showcase_screenshots(cli_screenshot_xvfb x11 ${XVFB_RUN} -a)
endif()
