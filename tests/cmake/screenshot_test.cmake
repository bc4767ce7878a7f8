# lantern_screenshot_test(NAME n SCRIPT file CHECK GtestSuite SHOTS_VAR VAR [ERRORS_EXPECTED]
#                         [ARGS args…])
#
# A run of the real program that writes screenshots (`n_<driver>_run`) and the gtest
# suite that checks them pixel by pixel (`n_<driver>_check`; it reads the folder from
# the environment variable VAR and skips itself without it, so it is registered only
# here, never by the plain gtest discovery).  Registered once with the
# SDL dummy video driver and, where Xvfb exists and sanitizers are off, once under
# xvfb-run.  Both use the software renderer; a missing glyph fails the run, and so does
# a logged error unless ERRORS_EXPECTED (a run about a failure, whose script checks the
# lines it expects).
include_guard(GLOBAL)
find_program(XVFB_RUN xvfb-run)
find_program(XVFB Xvfb)

# What fails a run of the real program in a window: an error line, or a character the
# bundled fonts lack, which the player would see as a box (the SDL back end warns of it
# when it lays the text out; headless runs have no font to ask).
set(LANTERN_WINDOW_RUN_FAILURES "\\[Error\\]|The font has no glyph")

function(lantern_screenshot_test)
  cmake_parse_arguments(S "ERRORS_EXPECTED" "NAME;SCRIPT;CHECK;SHOTS_VAR" "ARGS" ${ARGN})
  # The check suite runs here only, not among the plain unit tests (tests/CMakeLists.txt).
  get_property(checks GLOBAL PROPERTY LANTERN_SCREENSHOT_CHECK_SUITES)
  if(NOT S_CHECK IN_LIST checks)
    set_property(GLOBAL APPEND PROPERTY LANTERN_SCREENSHOT_CHECK_SUITES ${S_CHECK})
  endif()
  set(variants dummy)
  if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
    list(APPEND variants xvfb)
  endif()
  foreach(variant ${variants})
    set(name ${S_NAME}_${variant})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/cli/${name})
    file(REMOVE_RECURSE ${out})
    if(variant STREQUAL "xvfb")
      set(launcher ${XVFB_RUN} -a)
      set(driver x11)
    else()
      set(launcher "")
      set(driver dummy)
    endif()
    add_test(NAME ${name}_run COMMAND ${launcher} $<TARGET_FILE:lantern> ${S_ARGS}
             --data-dir ${out}/data --screenshot-dir ${out} --script ${S_SCRIPT})
    set_tests_properties(${name}_run PROPERTIES FIXTURES_SETUP ${name}
      ENVIRONMENT "SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
    if(S_ERRORS_EXPECTED)
      set_tests_properties(${name}_run PROPERTIES FAIL_REGULAR_EXPRESSION "The font has no glyph")
    else()
      set_tests_properties(${name}_run PROPERTIES
        FAIL_REGULAR_EXPRESSION "${LANTERN_WINDOW_RUN_FAILURES}")
    endif()
    # xvfb-run -a picks a free display by looking; two starting at once may pick the same.
    if(variant STREQUAL "xvfb")
      set_tests_properties(${name}_run PROPERTIES RESOURCE_LOCK xvfb)
    endif()
    add_test(NAME ${name}_check COMMAND lantern_tests --gtest_filter=${S_CHECK}.*)
    set_tests_properties(${name}_check PROPERTIES FIXTURES_REQUIRED ${name}
      ENVIRONMENT "${S_SHOTS_VAR}=${out};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
endfunction()

# lantern_rendered_suite_test(NAME n SUITE GtestFilter SHOTS_VAR VAR)
#
# A gtest suite that renders the game itself with the SDL software renderer and checks
# its pictures (`n_<driver>`): registered with the dummy video driver and, where Xvfb
# exists and sanitizers are off, under xvfb-run.  The suite reads its picture folder from
# VAR and skips without it, so the plain gtest discovery leaves it out.
function(lantern_rendered_suite_test)
  cmake_parse_arguments(S "" "NAME;SUITE;SHOTS_VAR" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY LANTERN_SCREENSHOT_CHECK_SUITES ${S_SUITE})
  set(variants dummy)
  if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
    list(APPEND variants xvfb)
  endif()
  foreach(variant ${variants})
    set(name ${S_NAME}_${variant})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/cli/${name})
    file(REMOVE_RECURSE ${out})
    if(variant STREQUAL "xvfb")
      set(launcher ${XVFB_RUN} -a)
      set(driver x11)
    else()
      set(launcher "")
      set(driver dummy)
    endif()
    add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:lantern_tests>
             --gtest_filter=${S_SUITE}.*)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${S_SHOTS_VAR}=${out};SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
    if(variant STREQUAL "xvfb")
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
    endif()
  endforeach()
endfunction()
