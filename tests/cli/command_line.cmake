# The program's command line as any Unix program's: --help and --version print and exit
# 0; a bad argument prints one line and the hint and exits 2 before anything starts; a
# folder that is not a content folder is refused the same way.
set(cli_not_content ${CMAKE_CURRENT_BINARY_DIR}/cli/not_content)
file(MAKE_DIRECTORY ${cli_not_content}/Arts)
set(cli_hint "Try 'lantern --help' for more information")

# lantern_cli_case(NAME STATUS STDOUT_REGEX STDERR_REGEX STDERR_LINES ARGS...)
# An empty STDERR_LINES leaves the line count unchecked.
function(lantern_cli_case name status out err lines)
  set(args "${ARGN}")
  set(lines_arg "")
  if(NOT lines STREQUAL "")
    set(lines_arg -DERR_LINES=${lines})
  endif()
  add_test(NAME cli_command_line_${name}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lantern> "-DARGS=${args}"
                   -DEXPECT_STATUS=${status} "-DEXPECT_OUT=${out}" "-DEXPECT_ERR=${err}"
                   ${lines_arg} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/command_line_case.cmake)
endfunction()

lantern_cli_case(help 0 "^Usage: lantern \\[OPTION\\].*--content DIR.*--version" "^$" "" --help)
lantern_cli_case(help_short 0 "^Usage: lantern" "^$" "" -h)
lantern_cli_case(version 0 "^lantern [0-9]+\\.[0-9]+\\.[0-9]+\n$" "^$" "" --version)
lantern_cli_case(unknown_flag 2 "^$" "^lantern: unknown option --colour\n${cli_hint}" 2 --colour)
lantern_cli_case(missing_value 2 "^$" "^lantern: --size needs a value\n${cli_hint}" 2
                 --headless --size)
lantern_cli_case(bad_size 2 "^$" "^lantern: --size wants WIDTHxHEIGHT\n" 2 --size big)
lantern_cli_case(not_content 2 "^$"
                 "^lantern: --content .*not_content is not a content folder \\(no Data/ or Scenes/\\)\n$"
                 1 --content ${cli_not_content} --headless --frames 1)
lantern_cli_case(missing_content 2 "^$" "nothing is not a content folder" 1
                 --content ${cli_not_content}/nothing --headless)
