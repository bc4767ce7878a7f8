# The game as a player starts it: the start menu of a first launch, a new game through
# the mode selection and the opening video, the opening narrative, the lantern shop, the
# settings and the save panel filling slot 2 (start_menu_run.script), checked pixel by
# pixel (StartMenuScreenshot).  At 960×540, in real time for the video's decoding thread.
# Then the next launch on the same data folder continues slot 2 through the loading
# scene and finds the game where it was saved (start_menu_continue.script), with the
# window of that run (x11 under xvfb-run, and the dummy driver); and a last one restarts
# (start_menu_return.script).
lantern_screenshot_test(NAME cli_start_menu
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/start_menu_run.script
  CHECK StartMenuScreenshot SHOTS_VAR LANTERN_START_MENU_SHOTS
  ARGS --size 960x540 --realtime)

# Every run is a first launch: its data folder goes before it starts.
foreach(variant dummy xvfb)
  if(TEST cli_start_menu_${variant}_run)
    add_test(NAME cli_start_menu_${variant}_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf
             ${CMAKE_CURRENT_BINARY_DIR}/cli/cli_start_menu_${variant}/data)
    set_tests_properties(cli_start_menu_${variant}_fresh PROPERTIES
      FIXTURES_SETUP cli_start_menu_${variant}_fresh)
    set_tests_properties(cli_start_menu_${variant}_run PROPERTIES
      FIXTURES_REQUIRED cli_start_menu_${variant}_fresh)
  endif()
endforeach()

# The next launch, continuing slot 2.  One launch at a time on a data folder.
foreach(variant dummy xvfb)
  if(TEST cli_start_menu_${variant}_run)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/cli/cli_start_menu_${variant})
    if(variant STREQUAL "xvfb")
      set(launcher ${XVFB_RUN} -a)
      set(driver x11)
    else()
      set(launcher "")
      set(driver dummy)
    endif()
    add_test(NAME cli_start_menu_${variant}_continue COMMAND ${launcher} $<TARGET_FILE:lantern>
             --size 960x540 --realtime --data-dir ${out}/data --screenshot-dir ${out}
             --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/start_menu_continue.script)
    set_tests_properties(cli_start_menu_${variant}_continue PROPERTIES
      FIXTURES_REQUIRED cli_start_menu_${variant} FIXTURES_SETUP cli_start_menu_${variant}_next
      RESOURCE_LOCK cli_start_menu_${variant}_data
      FAIL_REGULAR_EXPRESSION "${LANTERN_WINDOW_RUN_FAILURES}"
      ENVIRONMENT "SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
    if(variant STREQUAL "xvfb")
      set_tests_properties(cli_start_menu_${variant}_continue PROPERTIES
        RESOURCE_LOCK "xvfb;cli_start_menu_${variant}_data")
    endif()
    # Its pictures are checked with the first run's.
    set_tests_properties(cli_start_menu_${variant}_check PROPERTIES
      FIXTURES_REQUIRED "cli_start_menu_${variant};cli_start_menu_${variant}_next")
  endif()
endforeach()

set(start_menu_out ${CMAKE_CURRENT_BINARY_DIR}/cli/cli_start_menu_dummy)
add_test(NAME cli_start_menu_return COMMAND lantern --size 960x540 --realtime
         --data-dir ${start_menu_out}/data --screenshot-dir ${start_menu_out}_return
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/start_menu_return.script)
set_tests_properties(cli_start_menu_return PROPERTIES
  FIXTURES_REQUIRED "cli_start_menu_dummy;cli_start_menu_dummy_next"
  RESOURCE_LOCK cli_start_menu_dummy_data
  FAIL_REGULAR_EXPRESSION "${LANTERN_WINDOW_RUN_FAILURES}"
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
