# lantern-sim --invariants over a story that hands out a tool its table lacks: the break
# is reported by name with what was found, and the exit status is 1.
execute_process(COMMAND ${TOOL} --content ${CONTENT} --runs 5 --invariants
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "lantern-sim exited with ${rc}, not 1:\n${out}${err}")
endif()
if(NOT out MATCHES "owned ids known +[1-9][0-9]* +[1-9][0-9]* +[0-9]+ +tool not in the tools table: NO_SUCH_TOOL")
  message(FATAL_ERROR "the break is not in the table:\n${out}")
endif()
if(NOT err MATCHES "invariant breaks")
  message(FATAL_ERROR "no word of the breaks on standard error:\n${err}")
endif()
