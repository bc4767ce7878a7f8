# A game quit in the middle of a chain and resumed: the first launch (a new game, seed 1)
# shows 白砚 the burnt bamboo and quits from the settings on his answer; the next launch
# on the same data folder continues slot 0 from the start menu, finds the option on
# offer again and 白砚 joins (resume_chain_quit.script, resume_chain_continue.script).
# With the dummy video driver and, where Xvfb exists and sanitizers are off, in a window
# under xvfb-run; the screenshots stay in the run's folder.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/screenshot_test.cmake)

set(resume_variants dummy)
if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
  list(APPEND resume_variants xvfb)
endif()
foreach(variant ${resume_variants})
  set(name cli_resume_chain_${variant})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/cli/${name})
  if(variant STREQUAL "xvfb")
    set(launcher ${XVFB_RUN} -a)
    set(driver x11)
    set(lock "xvfb;${name}_data")
  else()
    set(launcher "")
    set(driver dummy)
    set(lock ${name}_data)
  endif()
  # Every first launch starts on an empty data folder.
  add_test(NAME ${name}_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf ${out})
  set_tests_properties(${name}_fresh PROPERTIES FIXTURES_SETUP ${name}_fresh
    RESOURCE_LOCK ${name}_data)
  foreach(launch quit continue)
    if(launch STREQUAL "quit")
      set(scene --scene GameScene)
    else()
      set(scene "")
    endif()
    add_test(NAME ${name}_${launch} COMMAND ${launcher} $<TARGET_FILE:lantern> ${scene}
             --seed 1 --size 960x540 --data-dir ${out}/data --screenshot-dir ${out}
             --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/resume_chain_${launch}.script)
    set_tests_properties(${name}_${launch} PROPERTIES RESOURCE_LOCK "${lock}"
      FAIL_REGULAR_EXPRESSION "\\[Error\\]"
      ENVIRONMENT "SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  endforeach()
  set_tests_properties(${name}_quit PROPERTIES FIXTURES_REQUIRED ${name}_fresh
    FIXTURES_SETUP ${name}_quit)
  set_tests_properties(${name}_continue PROPERTIES FIXTURES_REQUIRED ${name}_quit)
endforeach()
