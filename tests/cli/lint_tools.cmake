# lantern-lint's drawing and the editors' schemas over the bundled story: the graph names
# every event (and renders), the schemas accept every bundled table and refuse a broken
# one, checked by an independent validator (Debian's python3-jsonschema).
add_test(NAME cli_lantern_lint_graph
         COMMAND ${CMAKE_COMMAND} -DLINT=$<TARGET_FILE:lantern-lint>
                 -DCONTENT=${CMAKE_SOURCE_DIR}/content -DOUT=${CMAKE_CURRENT_BINARY_DIR}/cli/lint_graph
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lint_graph_check.cmake)
add_test(NAME cli_lantern_lint_graph_needs_file COMMAND lantern-lint --coverage sim.json)
set_tests_properties(cli_lantern_lint_graph_needs_file PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_lint_graph_bad_coverage
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lantern-lint>
                 "-DARGS=--graph;${CMAKE_CURRENT_BINARY_DIR}/cli/bad_coverage.dot;--coverage;${CMAKE_SOURCE_DIR}/content/Data/rewards.json"
                 -DEXPECT_STATUS=1 "-DEXPECT_OUT=0 error" "-DEXPECT_ERR=is not a lantern-sim --json report"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/command_line_case.cmake)
set(schema_dir ${CMAKE_CURRENT_BINARY_DIR}/cli/lint_schemas)
add_test(NAME cli_lantern_lint_schema_write COMMAND lantern-lint --schema ${schema_dir})
set_tests_properties(cli_lantern_lint_schema_write PROPERTIES FIXTURES_SETUP lint_schemas)
add_test(NAME cli_lantern_lint_schema_accepts_bundled
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/cli/check_schemas.py ${schema_dir}
                 ${CMAKE_SOURCE_DIR}/content)
add_test(NAME cli_lantern_lint_schema_refuses_broken
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/cli/check_schemas.py ${schema_dir}
                 ${CMAKE_CURRENT_SOURCE_DIR}/data/schema/broken --expect-invalid
                 "Data/events.json:'事件ID' is a required property"
                 "Data/rewards.json:'must' is not one of"
                 "Data/Tools.json:Additional properties are not allowed ('耐久' was unexpected)")
set_tests_properties(cli_lantern_lint_schema_accepts_bundled cli_lantern_lint_schema_refuses_broken
                     PROPERTIES FIXTURES_REQUIRED lint_schemas PASS_REGULAR_EXPRESSION "schemas: ok")
# The spreadsheet round trip of the bundled story, in a copy.
add_test(NAME cli_lantern_tables_round_trip
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lantern-tables>
                 -DCONTENT=${CMAKE_SOURCE_DIR}/content
                 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/cli/tables_round_trip
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_tables_round_trip.cmake)
add_test(NAME cli_lantern_tables_bad_word COMMAND lantern-tables convert somewhere)
set_tests_properties(cli_lantern_tables_bad_word PROPERTIES WILL_FAIL TRUE)
