# The program's command line as any Unix program's: --help and --version print and exit
# 0; a bad argument prints one line and the hint and exits 2 before anything starts; a
# folder that is not a content folder, a script that is no regular file of at most 16 MB
# and a data folder that cannot be made or written are refused the same way, at once.
set(cli_not_content ${CMAKE_CURRENT_BINARY_DIR}/cli/not_content)
file(MAKE_DIRECTORY ${cli_not_content}/Arts)
set(cli_hint "Try 'lantern --help' for more information")
# What --script must refuse unread: a pipe that may never end, and a (sparse) file one
# byte over 16 MB.
set(cli_fifo ${CMAKE_CURRENT_BINARY_DIR}/cli/script_fifo)
if(NOT EXISTS ${cli_fifo})
  execute_process(COMMAND mkfifo ${cli_fifo})
endif()
set(cli_large_script ${CMAKE_CURRENT_BINARY_DIR}/cli/large.script)
execute_process(COMMAND truncate -s 16777217 ${cli_large_script})
string(REPEAT "d" 100000 cli_long_name)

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

# A script is read whole before the first frame: devices, pipes and folders are refused,
# and so is one over 16 MB, before a window opens.
lantern_cli_case(script_device 2 "^$" "^lantern: --script /dev/zero is not a regular file\n$" 1
                 --headless --script /dev/zero)
lantern_cli_case(script_fifo 2 "^$" "^lantern: --script .*script_fifo is not a regular file\n$" 1
                 --headless --script ${cli_fifo})
lantern_cli_case(script_folder 2 "^$" "^lantern: --script .*not_content is not a regular file\n$"
                 1 --headless --script ${cli_not_content})
lantern_cli_case(script_too_large 2 "^$" "^lantern: --script .*large.script is larger than 16 MB\n$"
                 1 --headless --script ${cli_large_script})
lantern_cli_case(script_missing 2 "^$"
                 "^lantern: --script .*nothing.script cannot be read: No such file or directory\n$"
                 1 --headless --script ${cli_not_content}/nothing.script)
# A count of frames is at most 10,000,000 (46 hours of play).
foreach(frames -1 10000001 99999999999999999999 12x)
  lantern_cli_case(frames_${frames} 2 "^$"
                   "^lantern: --frames wants a count from 0 to 10000000\n${cli_hint}" 2
                   --headless --frames ${frames})
endforeach()
# A data folder the game cannot write would start a game that saves nothing.
lantern_cli_case(data_dir_device 2 "^$"
                 "^lantern: the data folder /dev/null cannot be used: Not a directory\n$" 1
                 --headless --frames 1 --data-dir /dev/null)
lantern_cli_case(data_dir_below_a_file 2 "^$"
                 "^lantern: the data folder /dev/null/data cannot be used: Not a directory\n$" 1
                 --headless --frames 1 --data-dir /dev/null/data)
# The name is shown cut after 120 characters, not 100,000 of them.
lantern_cli_case(data_dir_long_name 2 "^$"
                 "^lantern: the data folder d+… cannot be used: File name too long\n$" 1
                 --headless --frames 1 --data-dir ${cli_long_name})
foreach(option data-dir content script scene screenshot-dir)
  lantern_cli_case(empty_${option} 2 "^$"
                   "^lantern: --${option} needs a value, not an empty one\n${cli_hint}" 2
                   --headless --frames 1 --${option} EMPTY_ARG)
endforeach()

# lantern-sim's numbers have sane ranges too.
function(lantern_sim_cli_case name err)
  add_test(NAME cli_command_line_sim_${name}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lantern-sim> "-DARGS=${ARGN}"
                   -DEXPECT_STATUS=2 "-DEXPECT_OUT=^$" "-DEXPECT_ERR=${err}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/command_line_case.cmake)
endfunction()
foreach(runs 0 10000001 99999999999999999999)
  lantern_sim_cli_case(runs_${runs} "^lantern-sim: --runs needs a number from 1 to 10000000\n"
                       --runs ${runs})
endforeach()
lantern_sim_cli_case(jobs_too_many "^lantern-sim: --jobs needs a number from 0 to 256\n"
                     --runs 3 --jobs 100000)
lantern_sim_cli_case(max_visits_too_many
                     "^lantern-sim: --max-visits needs a number from 1 to 1000000\n"
                     --runs 3 --max-visits 4294967297)
