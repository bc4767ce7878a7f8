# The log console of a development build opens with F1 (log_console.script).
add_test(NAME cli_log_console_opens_in_a_development_build
         COMMAND lantern --headless --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/log_console
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/log_console.script)
set_tests_properties(cli_log_console_opens_in_a_development_build PROPERTIES
  FAIL_REGULAR_EXPRESSION "\\[Error\\]")
