# Screenshots of the augment area in the bundled chapter, checked pixel by pixel
# (AugmentScreenshot in lantern_tests).
lantern_screenshot_test(NAME cli_augment_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/augment_screenshot.script
  CHECK AugmentScreenshot SHOTS_VAR LANTERN_AUGMENT_SHOTS
  ARGS --scene GameScene --content ${CMAKE_SOURCE_DIR}/content)
