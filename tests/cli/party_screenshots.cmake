# Screenshots of the bottom menu's views on the party start (party_content.cmake),
# checked by PartyScreenshot in lantern_tests (which skips itself without a folder);
# once per video driver, the X one only where Xvfb exists and not under sanitizers.
include(${CMAKE_CURRENT_LIST_DIR}/party_content.cmake)

function(lantern_party_screenshots name driver)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/cli/${name})
  file(REMOVE_RECURSE ${out})
  add_test(NAME ${name}_run COMMAND ${ARGN} $<TARGET_FILE:lantern>
           --content ${LANTERN_PARTY_CONTENT} --data-dir ${out}/data --screenshot-dir ${out}
           --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/party_screenshot.script)
  set_tests_properties(${name}_run PROPERTIES FIXTURES_SETUP ${name}
    FAIL_REGULAR_EXPRESSION "\\[Error\\]"
    ENVIRONMENT "SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  add_test(NAME ${name}_check COMMAND lantern_tests --gtest_filter=PartyScreenshot.*)
  set_tests_properties(${name}_check PROPERTIES FIXTURES_REQUIRED ${name}
    ENVIRONMENT "LANTERN_PARTY_SHOTS=${out}")
endfunction()

lantern_party_screenshots(cli_party_screenshot_dummy dummy)
find_program(XVFB_RUN xvfb-run)
find_program(XVFB Xvfb)
if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
  lantern_party_screenshots(cli_party_screenshot_xvfb x11 ${XVFB_RUN} -a)
endif()
