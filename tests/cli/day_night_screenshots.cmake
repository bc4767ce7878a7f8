# The bundled world map by night and by day, drawn by the real program and checked pixel
# by pixel (DayNightScreenshot in lantern_tests), on the day and night content folder
# (day_night_content.cmake): the bundled chapter with its dawn waiting at the lantern shop.
include(${CMAKE_CURRENT_LIST_DIR}/day_night_content.cmake)

lantern_screenshot_test(NAME cli_day_night_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/day_night_screenshot.script
  CHECK DayNightScreenshot SHOTS_VAR LANTERN_DAY_NIGHT_SHOTS
  ARGS --scene GameScene --content ${LANTERN_DAY_NIGHT_CONTENT})
