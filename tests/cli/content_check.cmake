# lantern-lint over the bundled story: it must be clean, without a warning either.
add_test(NAME content.lint COMMAND lantern-lint --content ${CMAKE_SOURCE_DIR}/content)
set_tests_properties(content.lint PROPERTIES
                     PASS_REGULAR_EXPRESSION "lantern-lint: 0 error\\(s\\), 0 warning\\(s\\) in 13 table"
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
