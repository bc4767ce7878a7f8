# Screenshots of the bundled chapter's event panel, checked pixel by pixel
# (StoryScreenshot in lantern_tests).
lantern_screenshot_test(NAME cli_story_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/story_screenshot.script
  CHECK StoryScreenshot SHOTS_VAR LANTERN_STORY_SHOTS
  ARGS --scene GameScene --content ${CMAKE_SOURCE_DIR}/content)
