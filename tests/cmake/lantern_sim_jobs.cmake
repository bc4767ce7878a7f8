# Plays 300 runs of the bundled story with one job, three and four, invariants checked,
# and compares the JSON; four jobs must be four threads of the one process.
file(MAKE_DIRECTORY ${OUT})
foreach(jobs 1 3 4)
  execute_process(COMMAND ${TOOL} --runs 300 --seed 42 --jobs ${jobs} --invariants
                          --json ${OUT}/jobs${jobs}.json
                  RESULT_VARIABLE rc OUTPUT_VARIABLE table)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lantern-sim --jobs ${jobs} failed: ${rc}")
  endif()
  if(NOT table MATCHES "Played on ${jobs} threads? of one process")
    message(FATAL_ERROR "lantern-sim --jobs ${jobs} did not play on ${jobs} threads:\n${table}")
  endif()
endforeach()
file(READ ${OUT}/jobs1.json single)
foreach(jobs 3 4)
  file(READ ${OUT}/jobs${jobs}.json spread)
  if(NOT single STREQUAL spread)
    message(FATAL_ERROR "lantern-sim gave different JSON with 1 job and with ${jobs}")
  endif()
endforeach()
