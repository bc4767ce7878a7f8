# Screenshots of the bundled chapter's event panel, checked pixel by pixel
# (StoryScreenshot in lantern_tests, which skips itself without a screenshot folder).
function(lantern_story_screenshots name driver)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/cli/${name})
  file(REMOVE_RECURSE ${out})
  add_test(NAME ${name}_run COMMAND ${ARGN} $<TARGET_FILE:lantern>
           --content ${CMAKE_SOURCE_DIR}/content --data-dir ${out}/data --screenshot-dir ${out}
           --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/story_screenshot.script)
  set_tests_properties(${name}_run PROPERTIES FIXTURES_SETUP ${name}
    FAIL_REGULAR_EXPRESSION "\\[Error\\]"
    ENVIRONMENT "SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  add_test(NAME ${name}_check COMMAND lantern_tests --gtest_filter=StoryScreenshot.*)
  set_tests_properties(${name}_check PROPERTIES FIXTURES_REQUIRED ${name}
    ENVIRONMENT "LANTERN_STORY_SHOTS=${out};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

lantern_story_screenshots(cli_story_screenshot_dummy dummy)
# The X variant needs Xvfb; the sanitizer run (and any machine without it) uses the
# dummy driver alone.
find_program(XVFB_RUN xvfb-run)
find_program(XVFB Xvfb)
if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
  lantern_story_screenshots(cli_story_screenshot_xvfb x11 ${XVFB_RUN} -a)
endif()
