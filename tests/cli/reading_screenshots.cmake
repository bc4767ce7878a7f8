# The reader's comforts in a new game at the reference size and at half of it: the
# backlog after a few pages of the opening narrative, the reading settings, and 回到首页
# to the start menu (reading_screenshot.script), checked by ReadingScreenshot.
foreach(size 1920x1080 960x540)
  lantern_screenshot_test(NAME cli_reading_${size}
    SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/reading_screenshot.script
    CHECK ReadingScreenshot SHOTS_VAR LANTERN_READING_SHOTS
    ARGS --scene GameScene --content ${CMAKE_SOURCE_DIR}/content --size ${size})
endforeach()
