# lantern-sim over the bundled story: the same seed gives the same JSON whether the runs
# are played on one thread or spread over several, each with its own game; a wrong
# command line fails; --resume kills and resumes games.
set(sim_out ${CMAKE_CURRENT_BINARY_DIR}/cli/lantern_sim)
add_test(NAME cli_lantern_sim_jobs_same_json
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lantern-sim> -DOUT=${sim_out}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_sim_jobs.cmake)
add_test(NAME cli_lantern_sim_needs_runs COMMAND lantern-sim --seed 3)
set_tests_properties(cli_lantern_sim_needs_runs PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_sim_bad_policy COMMAND lantern-sim --runs 3 --policy reckless)
set_tests_properties(cli_lantern_sim_bad_policy PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_sim_bad_resume COMMAND lantern-sim --runs 3 --resume 1.5)
set_tests_properties(cli_lantern_sim_bad_resume PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_sim_resume COMMAND lantern-sim --runs 20 --resume 0.05)
set_tests_properties(cli_lantern_sim_resume PROPERTIES
  PASS_REGULAR_EXPRESSION "Killed mid-visit and resumed from slot 0: [1-9][0-9]* times")
add_test(NAME cli_lantern_sim_table COMMAND lantern-sim --runs 20 --seed 2)
set_tests_properties(cli_lantern_sim_table PROPERTIES PASS_REGULAR_EXPRESSION "END_LiZhen")
# The invariants hold after every step of the bundled story's runs, and a story that
# breaks one fails.
# The exit status counts too: under --sanitize a leak report at exit makes it 1.
add_test(NAME cli_lantern_sim_invariants
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lantern-sim>
                 "-DARGS=--runs;200;--invariants" -DEXPECT_STATUS=0
                 "-DEXPECT_OUT=Invariants \\(checked after every step\\): 0 breaks in 200 runs"
                 "-DEXPECT_ERR=^$" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/command_line_case.cmake)
# The tool its table lacks is reported by name with what was found, and the status is 1.
add_test(NAME cli_lantern_sim_invariant_break_fails
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lantern-sim>
                 "-DARGS=--content;${CMAKE_CURRENT_SOURCE_DIR}/data/sim/unknown_ids;--runs;5;--invariants"
                 -DEXPECT_STATUS=1
                 "-DEXPECT_OUT=owned ids known +[1-9][0-9]* +[1-9][0-9]* +[0-9]+ +tool not in the tools table: NO_SUCH_TOOL"
                 "-DEXPECT_ERR=invariant breaks"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/command_line_case.cmake)
# A seeded run of a fixture story gives the recorded report byte for byte.
add_test(NAME cli_lantern_sim_seeded_golden
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lantern-sim>
                 -DCONTENT=${CMAKE_CURRENT_SOURCE_DIR}/data/sim/coin
                 -DGOLDEN=${CMAKE_CURRENT_SOURCE_DIR}/data/sim/coin_seed7_runs200.json
                 -DOUT=${sim_out}/coin_seed7.json
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_sim_golden.cmake)
