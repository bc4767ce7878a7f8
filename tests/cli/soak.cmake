# A short soak of the real program: random taps and keys for a stretch of game time
# (random-input), from a first launch on a fresh data folder; an error line fails it.
# Memory is reported but not judged in runs this short (scripts/soak-play is the long
# run that judges it).  Headless in every build, and
# in a 1920×1080 window under xvfb-run with the software renderer where Xvfb exists and
# sanitizers are off, with a screenshot each game minute.  The exit status is the verdict
# (the summary line is printed either way).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cli/soak_headless.script "random-input 120 17\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cli/soak_xvfb.script
  "screenshot-every 60 soak\nrandom-input 90 23\nscreenshot soak-end\n")

set(soak_out ${CMAKE_CURRENT_BINARY_DIR}/cli/soak)
add_test(NAME cli_soak_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf ${soak_out})
set_tests_properties(cli_soak_fresh PROPERTIES FIXTURES_SETUP cli_soak_fresh)

add_test(NAME cli_soak_headless COMMAND lantern --headless --data-dir ${soak_out}/headless
         --script ${CMAKE_CURRENT_BINARY_DIR}/cli/soak_headless.script)
set_tests_properties(cli_soak_headless PROPERTIES FIXTURES_REQUIRED cli_soak_fresh
  FAIL_REGULAR_EXPRESSION "\\[Error\\]"
  ENVIRONMENT "SDL_AUDIODRIVER=dummy")

if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
  add_test(NAME cli_soak_xvfb_run COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
           $<TARGET_FILE:lantern> --size 1920x1080 --data-dir ${soak_out}/xvfb/data
           --screenshot-dir ${soak_out}/xvfb --script ${CMAKE_CURRENT_BINARY_DIR}/cli/soak_xvfb.script)
  set_tests_properties(cli_soak_xvfb_run PROPERTIES FIXTURES_REQUIRED cli_soak_fresh
    FAIL_REGULAR_EXPRESSION "${LANTERN_WINDOW_RUN_FAILURES}"
    RESOURCE_LOCK xvfb
    ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
endif()
