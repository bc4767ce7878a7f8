# Plays 300 runs of the bundled story with one job and with three, invariants checked,
# and compares the JSON.
file(MAKE_DIRECTORY ${OUT})
foreach(jobs 1 3)
  execute_process(COMMAND ${TOOL} --runs 300 --seed 42 --jobs ${jobs} --invariants
                          --json ${OUT}/jobs${jobs}.json
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lantern-sim --jobs ${jobs} failed: ${rc}")
  endif()
endforeach()
file(READ ${OUT}/jobs1.json single)
file(READ ${OUT}/jobs3.json spread)
if(NOT single STREQUAL spread)
  message(FATAL_ERROR "lantern-sim gave different JSON with 1 job and with 3")
endif()
