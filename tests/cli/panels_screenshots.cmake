# The settings and the save panel in the real game (panels_screenshot.script): the run
# fails on any failed step or logged error, and PanelsScreenshot in lantern_tests checks
# the pictures.
lantern_screenshot_test(NAME cli_panels_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/panels_screenshot.script
  CHECK PanelsScreenshot SHOTS_VAR LANTERN_PANELS_SHOTS
  ARGS --scene GameScene --content ${CMAKE_SOURCE_DIR}/content)
