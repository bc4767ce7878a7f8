# The rewarded video of the showcase, served by the simulated ad network of desktop
# play: screenshots of the advertisement, checked pixel by pixel (AdScreenshot in
# lantern_tests), a run in which loading fails by the command line, and a bad flag.
set(LANTERN_AD_CLI_DIR ${CMAKE_CURRENT_SOURCE_DIR}/cli)
set(LANTERN_AD_CLI_OUT ${CMAKE_CURRENT_BINARY_DIR}/cli)

lantern_screenshot_test(NAME cli_ad_screenshot
  SCRIPT ${LANTERN_AD_CLI_DIR}/ad_screenshot.script
  CHECK AdScreenshot SHOTS_VAR LANTERN_AD_SHOTS
  ARGS --scene Showcase --size 960x540 --ad-seconds 4)

add_test(NAME cli_ad_load_failure COMMAND lantern --headless --scene Showcase --ad-failure load
         --data-dir ${LANTERN_AD_CLI_OUT}/ad_load_failure
         --script ${LANTERN_AD_CLI_DIR}/ad_load_failure.script)

add_test(NAME cli_ad_failure_flag COMMAND lantern --headless --ad-failure often --frames 1)
set_tests_properties(cli_ad_failure_flag PROPERTIES
  PASS_REGULAR_EXPRESSION "--ad-failure wants none, load, play or silent")
