# Every way out of the program drains the slot writes in flight and closes the log, and so
# does going to the background, while play goes on (exit_paths.sh: each case ends the real
# program one way right after a visit whose autosave is held back on the writer's thread).
# The window cases use the SDL back end on the dummy video driver.
include(${CMAKE_CURRENT_LIST_DIR}/endings_content.cmake)
find_program(BASH bash REQUIRED)

set(exit_paths_cases
  script_end script_quit script_failure frames_end
  sigterm sigint sigterm_window sigint_window
  quit_event quit_event_window window_close
  background background_window window_hidden window_minimized
  background_mid_visit background_in_narrative
  visit_at_once start_menu_quit ten_script_ends two_programs_at_once)
foreach(case ${exit_paths_cases})
  add_test(NAME cli_exit_${case}
           COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/cli/exit_paths.sh ${case}
                   $<TARGET_FILE:lantern> $<TARGET_FILE:lantern-save>
                   ${CMAKE_CURRENT_BINARY_DIR}/cli/exit_paths ${LANTERN_ENDINGS_CONTENT})
endforeach()
