# lantern-save over the expected record of the save tests: encode scrambles it, decode
# gives it back byte for byte, check accepts it, reports each repair the game would make
# and refuses what the game refuses, and unreadable input fails with a message.
set(save_out ${CMAKE_CURRENT_BINARY_DIR}/cli/lantern_save)
set(save_record ${CMAKE_CURRENT_SOURCE_DIR}/data/saves/new_modern_record.json)
add_test(NAME cli_lantern_save_round_trip
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lantern-save> -DRECORD=${save_record}
                 -DOUT=${save_out} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_save_round_trip.cmake)
add_test(NAME cli_lantern_save_check
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:lantern-save>
                 -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/saves
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lantern_save_check.cmake)
add_test(NAME cli_lantern_save_missing COMMAND lantern-save decode ${save_out}/no-such-file)
set_tests_properties(cli_lantern_save_missing PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_save_check_refuses COMMAND lantern-save --plain check
         ${CMAKE_CURRENT_SOURCE_DIR}/data/saves/not_a_record.json)
set_tests_properties(cli_lantern_save_check_refuses PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli_lantern_save_help COMMAND lantern-save --help)
set_tests_properties(cli_lantern_save_help PROPERTIES PASS_REGULAR_EXPRESSION "decode FILE")
