# lantern-lint over the bundled story: it must be clean, without a warning either.
add_test(NAME content.lint COMMAND lantern-lint --content ${CMAKE_SOURCE_DIR}/content)
set_tests_properties(content.lint PROPERTIES
                     PASS_REGULAR_EXPRESSION "lantern-lint: 0 error\\(s\\), 0 warning\\(s\\) in 15 table"
                     FAIL_REGULAR_EXPRESSION "errors:|warnings:")
add_test(NAME content.lint_json
         COMMAND lantern-lint --content ${CMAKE_SOURCE_DIR}/content --format json)
set_tests_properties(content.lint_json PROPERTIES
                     PASS_REGULAR_EXPRESSION "\"errors\": 0,[\r\n ]+\"warnings\": 0")

# A broken content folder fails the run (exit 1) and names each row at its line: a
# negative starting hp, a tool maximum of 0 or less.
set(bad_rows_dir ${CMAKE_CURRENT_SOURCE_DIR}/data/bad_party)
add_test(NAME content.lint_fails_on_errors COMMAND lantern-lint --content ${bad_rows_dir})
set_tests_properties(content.lint_fails_on_errors PROPERTIES WILL_FAIL TRUE)
set(bad_rows
    "hp_negative|Character.json:2: role01: hp -5 is negative"
    "hp_smallest|Character.json:3: role02: hp -2147483648 is negative"
    "durability_zero|Tools.json:2: tzero: 耐久度 '0' is not a positive number"
    "durability_negative|Tools.json:3: tneg: 耐久度 '-1' is not a positive number"
    "durability_fraction|Tools.json:4: tnegfrac: 耐久度 ' -0.5 ' is not a positive number"
    "durability_word|Tools.json:6: tword: 耐久度 '很久' is not a number")
foreach(entry IN LISTS bad_rows)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  add_test(NAME content.bad_rows.${name} COMMAND lantern-lint --content ${bad_rows_dir})
  set_tests_properties(content.bad_rows.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${line}")
endforeach()
# Sound rows stay quiet: a positive maximum, hp 0.
add_test(NAME content.bad_rows.sound_rows_not_reported COMMAND lantern-lint --content ${bad_rows_dir})
set_tests_properties(content.bad_rows.sound_rows_not_reported PROPERTIES
                     PASS_REGULAR_EXPRESSION "lantern-lint: [0-9]+ error"
                     FAIL_REGULAR_EXPRESSION "tgood: 耐久度|role03: hp")
# Wrong arguments are refused with the usage.
add_test(NAME content.lint_bad_format COMMAND lantern-lint --format yaml)
set_tests_properties(content.lint_bad_format PROPERTIES WILL_FAIL TRUE)

# The code locks and the deduction boards an outcome starts: each broken row of the
# fixture is reported at its line, and the sound rows beside them are not.
set(bad_locks_dir ${CMAKE_CURRENT_SOURCE_DIR}/data/bad_locks)
set(bad_locks
    "lock_unknown|rewards.json:5: R_NOLOCK: code lock PWD_None is no row of PasswordTable.json"
    "lock_repeated|PasswordTable.json:14: PWD_Good: id repeated"
    "success_event_missing|PasswordTable.json:5: PWD_NoEvent: correctEvent E_NONE is no event"
    "code_not_in_bank|PasswordTable.json:6: PWD_Letters: code 灯下见 cannot be typed: 见 not in the bank"
    "code_longer_than_field|PasswordTable.json:7: PWD_TooLong: code 12345 does not fit digitCount 4"
    "code_shorter_than_announced|PasswordTable.json:8: PWD_Shorter: code 123 does not fit digitCount 4"
    "random_clue_missing|PasswordTable.json:10: PWD_NoClue: isRandomPassword InfMissing is no information item"
    "random_clue_without_number|PasswordTable.json:9: PWD_NoNumber: clue InfPlain has no {N} number to draw"
    "random_clue_digit_first|PasswordTable.json:11: PWD_Early: clue InfEarly has digits next to or before its {N} number"
    "random_length|PasswordTable.json:12: PWD_Short: clue InfShort draws 3 digits, digitCount is 4"
    "random_bank|PasswordTable.json:[0-9]+: PWD_FewKeys: random code needs every digit 0-9 in the bank"
    "puzzle_from_branch|events.json:[0-9]+: E_DOOR: 事件选项2.hasIdBranch: R_LOCK starts a puzzle from a condition branch"
    "reasoning_group_unknown|rewards.json:7: R_NOGROUP: deduction puzzle LG_None has no rules")
foreach(entry IN LISTS bad_locks)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  # The fixture's braces and dots are literal text, not a regular expression's.
  string(REPLACE "{" "[{]" line "${line}")
  string(REPLACE "}" "[}]" line "${line}")
  add_test(NAME content.bad_locks.${name} COMMAND lantern-lint --content ${bad_locks_dir})
  set_tests_properties(content.bad_locks.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${line}")
endforeach()
add_test(NAME content.bad_locks.sound_rows_not_reported COMMAND lantern-lint --content ${bad_locks_dir})
set_tests_properties(content.bad_locks.sound_rows_not_reported PROPERTIES
                     PASS_REGULAR_EXPRESSION "lantern-lint: [0-9]+ error"
                     FAIL_REGULAR_EXPRESSION "PWD_GoodRandom:|PWD_Hidden:|R_LOCK: code lock|R_GROUP: deduction|事件选项1.hasIdBranch")
# Without deduction tables there is nothing to hold a board's group against.
add_test(NAME content.locks.reasoning_without_tables
         COMMAND lantern-lint --content ${CMAKE_CURRENT_SOURCE_DIR}/data/locks_without_inference)
set_tests_properties(content.locks.reasoning_without_tables PROPERTIES
                     PASS_REGULAR_EXPRESSION "lantern-lint: [0-9]+ error"
                     FAIL_REGULAR_EXPRESSION "R_BOARD: deduction")
