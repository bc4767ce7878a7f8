# `expect-log` sees the lines written while the first scene is built, not only later ones.
# A content folder in form only: its Data/ and Scenes/ are empty.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/cli/startup_log_content/Data
     ${CMAKE_CURRENT_BINARY_DIR}/cli/startup_log_content/Scenes)
add_test(NAME cli_expect_log_sees_scene_start
         COMMAND lantern --headless --scene GameScene --content ${CMAKE_CURRENT_BINARY_DIR}/cli/startup_log_content
         --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli/startup_log_data
         --script ${CMAKE_CURRENT_SOURCE_DIR}/cli/startup_log.script)
