# The game at three window sizes: the reference 1920x1080, the 1600x720 screen the world
# camera has its own rule for, and a wide 2400x1080 phone shape.  The canvas takes the
# window's shape at the reference height, so the event panel keeps its size in the middle
# and the map is seen whole (WindowSizeScreenshot in lantern_tests).
foreach(size 1920x1080 1600x720 2400x1080)
  lantern_screenshot_test(NAME cli_window_${size}_screenshot
    SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/window_size_screenshot.script
    CHECK WindowSizeScreenshot SHOTS_VAR LANTERN_WINDOW_SHOTS
    ARGS --scene GameScene --content ${CMAKE_SOURCE_DIR}/content --size ${size})
endforeach()
