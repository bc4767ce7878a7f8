# lantern-sim over the bundled story: the same seed gives the same JSON whether the runs
# are played in one process or spread over worker processes; a wrong command line fails.
set(sim_out ${CMAKE_CURRENT_BINARY_DIR}/cli/lantern_sim)
add_test(NAME cli_lantern_sim_jobs_same_json
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lantern-sim> -DOUT=${sim_out}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_sim_jobs.cmake)
add_test(NAME cli_lantern_sim_needs_runs COMMAND lantern-sim --seed 3)
set_tests_properties(cli_lantern_sim_needs_runs PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_sim_bad_policy COMMAND lantern-sim --runs 3 --policy reckless)
set_tests_properties(cli_lantern_sim_bad_policy PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_sim_table COMMAND lantern-sim --runs 20 --seed 2)
set_tests_properties(cli_lantern_sim_table PROPERTIES PASS_REGULAR_EXPRESSION "END_LiZhen")
# The invariants hold after every step of the bundled story's runs, and a story that
# breaks one fails.
add_test(NAME cli_lantern_sim_invariants COMMAND lantern-sim --runs 200 --invariants)
set_tests_properties(cli_lantern_sim_invariants PROPERTIES
                     PASS_REGULAR_EXPRESSION "Invariants \\(checked after every step\\): 0 breaks in 200 runs")
add_test(NAME cli_lantern_sim_invariant_break_fails
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lantern-sim>
                 -DCONTENT=${CMAKE_CURRENT_SOURCE_DIR}/data/sim/unknown_ids
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_sim_breaks.cmake)
