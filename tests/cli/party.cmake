# The bottom menu of the real game, played headless: each view opened and paged through
# (party_walk.script), on the party content folder (party_content.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/party_content.cmake)

add_test(NAME cli_party_walk COMMAND lantern --headless --scene GameScene --content ${LANTERN_PARTY_CONTENT}
         --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/party_walk
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/party_walk.script)
set_tests_properties(cli_party_walk PROPERTIES FAIL_REGULAR_EXPRESSION "\\[Error\\]")
