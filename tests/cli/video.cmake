# The video player in the real program: the opening video opened from the showcase,
# a screenshot of one of its pictures checked by VideoScreenshot.  In real time, so the
# script's waits leave the decoding thread the time they say.
# Not in the sanitized build: there decoding runs many times slower than the wall clock
# the run follows, so the picture on screen at 4.5 s depends on the machine.  The
# decoder's own tests run there.
if(NOT LANTERN_SANITIZE)
  lantern_screenshot_test(NAME cli_video_screenshot
    SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/video_screenshot.script
    CHECK VideoScreenshot SHOTS_VAR LANTERN_VIDEO_SHOTS
    ARGS --scene Showcase --realtime)
endif()

# The program does not link FFmpeg: the video module brings it in on the first video.
find_program(LANTERN_READELF readelf)
if(LANTERN_READELF)
  add_test(NAME cli_video_ffmpeg_not_linked COMMAND ${LANTERN_READELF} -d $<TARGET_FILE:lantern>)
  set_tests_properties(cli_video_ffmpeg_not_linked PROPERTIES
    PASS_REGULAR_EXPRESSION "NEEDED" FAIL_REGULAR_EXPRESSION "libav|libsw")
endif()
