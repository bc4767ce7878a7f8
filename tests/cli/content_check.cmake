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
