# Plays a seeded simulation of a fixture story and compares its JSON with the recorded
# report: the generator and its mapping are our own, so the bytes must be the same on
# every machine and standard library.  Re-record with the same command after a change
# that is meant to alter the draws.
execute_process(COMMAND ${TOOL} --content ${CONTENT} --runs 200 --seed 7 --json ${OUT}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lantern-sim failed: ${rc}")
endif()
file(READ ${OUT} played)
file(READ ${GOLDEN} recorded)
if(NOT played STREQUAL recorded)
  message(FATAL_ERROR "lantern-sim --seed 7 gave other JSON than ${GOLDEN}; compare ${OUT}")
endif()
