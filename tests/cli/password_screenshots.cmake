# The code lock's panel drawn by the SDL software renderer at 960×540 and 1920×1080 and
# checked pixel by pixel (Screens/PasswordScreenshot in lantern_tests, which renders the
# game scene itself and starts each lock the way an outcome does).  Once with the dummy
# video driver and, where Xvfb exists and sanitizers are off, once under xvfb-run.  The
# suite skips without its folder, so the plain gtest discovery leaves it out.
set_property(GLOBAL APPEND PROPERTY LANTERN_SCREENSHOT_CHECK_SUITES Screens/PasswordScreenshot)
set(password_variants dummy)
if(XVFB_RUN AND XVFB AND NOT LANTERN_SANITIZE)
  list(APPEND password_variants xvfb)
endif()
foreach(variant ${password_variants})
  set(name cli_password_screenshot_${variant})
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
           --gtest_filter=Screens/PasswordScreenshot.*)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LANTERN_PASSWORD_SHOTS=${out};SDL_VIDEODRIVER=${driver};SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  if(variant STREQUAL "xvfb")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endforeach()
