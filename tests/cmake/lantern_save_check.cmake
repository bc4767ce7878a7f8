# Run by cli_lantern_save_check: lantern-save check reads through the game's own slot
# reader, judged by the bundled tables.  A file the game refuses is refused with the
# reason; one the game repairs is reported repair by repair, each naming its field.
function(check_case name file expected_rc)
  execute_process(COMMAND ${TOOL} --plain check ${file} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${expected_rc})
    message(FATAL_ERROR "${name}: status ${rc}, not ${expected_rc}\n${out}${err}")
  endif()
  foreach(text ${ARGN})
    string(FIND "${out}${err}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: no \"${text}\" in\n${out}${err}")
    endif()
  endforeach()
endfunction()

check_case("a record in range" ${DATA}/new_modern_record.json 0 "a save record")
check_case("values out of range" ${DATA}/out_of_range_record.json 1
  "gameplayMode: 5 不是 0（经典）或 1（现代），按 0 读取"
  "teamMembers[1]: \"墨川\" 重复，已去掉"
  "characterStates[0].currentHp: -5 低于 0，改为 0"
  "toolStates[0].currentDurability: -1e+38 低于 0，按满耐久"
  "toolStates[0].repairCount: -7"
  "the game loads it after these 5 repair(s)")
check_case("a newer version" ${DATA}/newer_version_record.json 1
  "refused: 存档版本是 2，比这个游戏能读的版本 1 新"
  "the game shows the slot as unreadable")
check_case("a folder" ${DATA} 1 "not a regular file (a folder)")
check_case("not in the game's own form" ${DATA}/not_a_record.json 1 "文件不是游戏自己写出的格式")
