# Screenshots of the bottom menu's views on the party start (party_content.cmake),
# checked by PartyScreenshot in lantern_tests.
include(${CMAKE_CURRENT_LIST_DIR}/party_content.cmake)

lantern_screenshot_test(NAME cli_party_screenshot
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cli/party_screenshot.script
  CHECK PartyScreenshot SHOTS_VAR LANTERN_PARTY_SHOTS
  ARGS --scene GameScene --content ${LANTERN_PARTY_CONTENT})
