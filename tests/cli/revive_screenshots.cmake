# The revive offer of a death when the simulated ads never answer their loads: waiting,
# then, ten seconds on, offered again with a line saying the video could not be shown
# (ReviveOfferScreenshot in lantern_tests checks the pictures).  And the revive of a death
# inside a deduction puzzle, its confirmation drawn over the restarted board
# (RevivedPuzzleScreenshot renders the bundled game scene itself).
include(${CMAKE_CURRENT_LIST_DIR}/endings_content.cmake)

lantern_screenshot_test(NAME cli_revive_ad_wait_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/revive_ad_wait.script
  CHECK ReviveOfferScreenshot SHOTS_VAR LANTERN_REVIVE_OFFER_SHOTS ERRORS_EXPECTED
  ARGS --scene GameScene --content ${LANTERN_ENDINGS_CONTENT} --size 960x540 --ad-failure silent)

lantern_rendered_suite_test(NAME cli_revived_puzzle_screenshot SUITE RevivedPuzzleScreenshot
  SHOTS_VAR LANTERN_REVIVED_PUZZLE_SHOTS)
