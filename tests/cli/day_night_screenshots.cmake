# The bundled world map by night and by day, drawn by the real program and checked pixel
# by pixel (DayNightScreenshot in lantern_tests).
lantern_screenshot_test(NAME cli_day_night_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/day_night_screenshot.script
  CHECK DayNightScreenshot SHOTS_VAR LANTERN_DAY_NIGHT_SHOTS
  ARGS --content ${CMAKE_SOURCE_DIR}/content)
