# The game as a player starts it: the start menu of a first launch, a new game through
# the mode selection and the opening video, the opening narrative and the lantern shop
# (start_menu_run.script), checked pixel by pixel (StartMenuScreenshot).  At 960×540, in
# real time for the video's decoding thread.  Then the next launch on the same data
# folder finds the save: continue and restart offered, restart starting afresh.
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

set(start_menu_out ${CMAKE_CURRENT_BINARY_DIR}/cli/cli_start_menu_dummy)
add_test(NAME cli_start_menu_return COMMAND lantern --size 960x540 --realtime
         --data-dir ${start_menu_out}/data --screenshot-dir ${start_menu_out}_return
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/start_menu_return.script)
set_tests_properties(cli_start_menu_return PROPERTIES FIXTURES_REQUIRED cli_start_menu_dummy
  FAIL_REGULAR_EXPRESSION "\\[Error\\]"
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
