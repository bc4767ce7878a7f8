# cmake -DPROGRAM=… -DARGS="a;b" -DEXPECT_STATUS=N -DEXPECT_OUT=regex -DEXPECT_ERR=regex
#       [-DERR_LINES=N] [-DWORKDIR=dir] -P command_line_case.cmake
# Runs the program once and checks its exit status, what it printed on standard output
# and on standard error (each a regular expression; "^$" for nothing), and, when given,
# the number of lines on standard error.  A CMake list cannot hold an empty argument: the
# one element EMPTY_ARG stands for it.
if(NOT WORKDIR)
  set(WORKDIR .)
endif()
list(FIND ARGS EMPTY_ARG empty_at)
if(empty_at LESS 0)
  execute_process(COMMAND ${PROGRAM} ${ARGS} WORKING_DIRECTORY ${WORKDIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  list(SUBLIST ARGS 0 ${empty_at} before)
  math(EXPR after_at "${empty_at} + 1")
  set(after "")
  list(LENGTH ARGS count)
  if(after_at LESS count)
    list(SUBLIST ARGS ${after_at} -1 after)
  endif()
  execute_process(COMMAND ${PROGRAM} ${before} "" ${after} WORKING_DIRECTORY ${WORKDIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT status STREQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, wanted ${EXPECT_STATUS}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out MATCHES "${EXPECT_OUT}")
  message(FATAL_ERROR "standard output does not match '${EXPECT_OUT}':\n${out}")
endif()
if(NOT err MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "standard error does not match '${EXPECT_ERR}':\n${err}")
endif()
if(DEFINED ERR_LINES)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines count)
  if(NOT count EQUAL ERR_LINES)
    message(FATAL_ERROR "${count} lines on standard error, wanted ${ERR_LINES}:\n${err}")
  endif()
endif()
