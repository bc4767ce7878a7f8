# The unlock reveal on the bundled world map, drawn by the SDL software renderer and
# checked pixel by pixel (UnlockRevealScreenshot in lantern_tests, which renders the
# game scene itself and unlocks the pawnshop the way an outcome does).  Once with the
# dummy video driver and, where Xvfb exists and sanitizers are off, once under xvfb-run.
# The suite skips without its folder, so the plain gtest discovery leaves it out.
set_property(GLOBAL APPEND PROPERTY LANTERN_SCREENSHOT_CHECK_SUITES UnlockRevealScreenshot)
set(reveal_variants dummy)
if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
  list(APPEND reveal_variants xvfb)
endif()
foreach(variant ${reveal_variants})
  set(name cli_reveal_screenshot_${variant})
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
           --gtest_filter=UnlockRevealScreenshot.*)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LANTERN_REVEAL_SHOTS=${out};SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  if(variant STREQUAL "xvfb")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endforeach()
