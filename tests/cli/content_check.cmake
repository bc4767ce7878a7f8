# The bundled story's cross references: every id and picture it names exists.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME content.cross_references
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-content ${CMAKE_SOURCE_DIR}/content)
endif()

# Rows the game cannot use as written are reported, each on its own line: a negative
# starting hp, a tool maximum of 0 or less.  The fixture is a deliberately broken content
# folder, so the run itself fails; each test looks for one line.
if(Python3_Interpreter_FOUND)
  set(bad_rows_dir ${CMAKE_CURRENT_SOURCE_DIR}/data/bad_party)
  set(bad_rows
      "hp_negative|Character.json: role01: hp -5 is negative"
      "hp_smallest|Character.json: role02: hp -2147483648 is negative"
      "durability_zero|Tools.json: tzero: 耐久度 '0' is not a positive number"
      "durability_negative|Tools.json: tneg: 耐久度 '-1' is not a positive number"
      "durability_fraction|Tools.json: tnegfrac: 耐久度 ' -0.5 ' is not a positive number")
  foreach(entry IN LISTS bad_rows)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 line)
    add_test(NAME content.bad_rows.${name}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-content ${bad_rows_dir})
    set_tests_properties(content.bad_rows.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${line}")
  endforeach()
  # Sound rows stay quiet: a positive maximum, text that is no number (read as 1), hp 0.
  add_test(NAME content.bad_rows.sound_rows_not_reported
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-content ${bad_rows_dir})
  set_tests_properties(content.bad_rows.sound_rows_not_reported PROPERTIES
                       PASS_REGULAR_EXPRESSION "check-content: [0-9]+ problem"
                       FAIL_REGULAR_EXPRESSION "tgood: 耐久度|tword: 耐久度|role03: hp")
endif()

# The code locks and the deduction boards an outcome starts: each broken row of the
# fixture is reported on its own line, and the sound rows beside them are not.
if(Python3_Interpreter_FOUND)
  set(bad_locks_dir ${CMAKE_CURRENT_SOURCE_DIR}/data/bad_locks)
  set(bad_locks
      "lock_unknown|rewards.json: R_NOLOCK: code lock PWD_None is no row of PasswordTable.json"
      "lock_repeated|PasswordTable.json: PWD_Good: id repeated"
      "success_event_missing|PasswordTable.json: PWD_NoEvent: correctEvent 'E_NONE' is no event"
      "code_not_in_bank|PasswordTable.json: PWD_Letters: code 灯下见 cannot be typed: 见 not in the bank"
      "code_longer_than_field|PasswordTable.json: PWD_TooLong: code 12345 does not fit digitCount 4"
      "code_shorter_than_announced|PasswordTable.json: PWD_Shorter: code 123 does not fit digitCount 4"
      "random_clue_missing|PasswordTable.json: PWD_NoClue: isRandomPassword InfMissing is no information item"
      "random_clue_without_number|PasswordTable.json: PWD_NoNumber: clue InfPlain has no {N} number to draw"
      "random_clue_digit_first|PasswordTable.json: PWD_Early: clue InfEarly has digits next to or before its {N} number"
      "random_length|PasswordTable.json: PWD_Short: clue InfShort draws 3 digits, digitCount is 4"
      "random_bank|PasswordTable.json: PWD_FewKeys: random code needs every digit 0-9 in the bank"
      "puzzle_from_branch|events.json: E_DOOR 事件选项2: hasIdBranch R_LOCK starts a puzzle from a condition branch"
      "reasoning_group_unknown|rewards.json: R_NOGROUP: reasoning puzzle LG_None has no rules")
  foreach(entry IN LISTS bad_locks)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 line)
    # The fixture's braces are literal text, not a regular expression's repetition.
    string(REPLACE "{" "[{]" line "${line}")
    string(REPLACE "}" "[}]" line "${line}")
    add_test(NAME content.bad_locks.${name}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-content ${bad_locks_dir})
    set_tests_properties(content.bad_locks.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${line}")
  endforeach()
  add_test(NAME content.bad_locks.sound_rows_not_reported
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-content ${bad_locks_dir})
  set_tests_properties(content.bad_locks.sound_rows_not_reported PROPERTIES
                       PASS_REGULAR_EXPRESSION "check-content: [0-9]+ problem"
                       FAIL_REGULAR_EXPRESSION "PWD_GoodRandom|PWD_Hidden|R_LOCK: code lock|R_GROUP|事件选项1")
  # Without deduction tables there is nothing to hold a board's group against.
  add_test(NAME content.locks.reasoning_without_tables
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-content
                   ${CMAKE_CURRENT_SOURCE_DIR}/data/locks_without_inference)
  set_tests_properties(content.locks.reasoning_without_tables PROPERTIES
                       PASS_REGULAR_EXPRESSION "check-content: [0-9]+ problem"
                       FAIL_REGULAR_EXPRESSION "R_BOARD")
endif()
