# The real program over a copy of the bundled story whose files are broken the ways an
# installation breaks them: a picture cut off half way, a picture an event names gone, a
# sound effect and the opening video of random bytes, a sound effect empty, the regular font of garbage and the
# bold one gone.  Each run walks into what is broken, the runs with a window check that
# every broken file was named in the log, and all of them must end normally (no crash;
# ASan clean in the sanitized build).
set(broken ${CMAKE_CURRENT_BINARY_DIR}/cli/broken_content)
set(broken_scripts ${CMAKE_CURRENT_SOURCE_DIR}/cli)
set(broken_out ${CMAKE_CURRENT_BINARY_DIR}/cli)
file(REMOVE_RECURSE ${broken})
file(COPY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${broken})

# Bytes that are no picture, sound, video or font: the same on every configure, so a
# failure can be repeated.
string(ASCII 127 19 1 2 3 200 254 238 garbage_bytes)
string(RANDOM LENGTH 4000 RANDOM_SEED 17 garbage_letters)
string(REPEAT "${garbage_bytes}" 64 garbage)
string(APPEND garbage "${garbage_letters}")

# The opening narrative's picture cut to its first half (an unclosed SVG: the decoder draws
# what it has), and the world map of garbage.
set(opening ${broken}/Arts/Events/Opening_RainTown.svg)
file(SIZE ${opening} opening_size)
math(EXPR half "${opening_size} / 2")
file(READ ${opening} opening_text LIMIT ${half})
file(WRITE ${opening} "${opening_text}")
file(WRITE ${broken}/Arts/Maps/WorldMap.svg "${garbage}")

# The lantern shop's picture, which its first event names, is gone.
file(REMOVE ${broken}/Arts/Events/LanternShop.svg)
# The click every tap plays, and the opening video.
file(WRITE ${broken}/Audio/SFX/ui_点击.ogg "${garbage}")
# The page turn, empty.
file(WRITE ${broken}/Audio/SFX/翻页.ogg "")
file(WRITE ${broken}/Videos/GameStart.mp4 "${garbage}")
# No usable font: labels lay out but draw no text.
file(WRITE ${broken}/Fonts/NotoSansCJKsc-Regular-subset.otf "${garbage}")
file(REMOVE ${broken}/Fonts/NotoSansCJKsc-Bold-subset.otf)

set(broken_env "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
file(READ ${broken_scripts}/broken_content_walk.script broken_walk)
# What the log must name once the walk is over, in the runs with a window.
file(WRITE ${broken_out}/broken_content_logged.script "${broken_walk}
expect-log Picture \"Arts/Maps/WorldMap\" could not be read
expect-log 未找到事件场景图片：Arts/Events/LanternShop
expect-log Audio: cannot decode ${broken}/Audio/SFX/ui_点击.ogg
expect-log Audio: cannot decode ${broken}/Audio/SFX/翻页.ogg
")

# The video: the player reports the file it cannot open and gives up on the fallback
# movie player (none on the test's PATH, so no other program's window comes up), and the
# showcase answers taps again.  The file is opened on the decoding thread, so the run
# waits for its error; the fallback's five seconds count from there.
set(broken_video_walk "frames 2
tap-text 播放片头
wait-for-log VideoPlayer 错误: cannot open
wait 6
frames 5
tap-text 点亮灯笼
frames 2
expect-text 灯笼亮了
")
file(WRITE ${broken_out}/broken_content_video.script "${broken_video_walk}")
file(WRITE ${broken_out}/broken_content_video_logged.script "${broken_video_walk}"
     "expect-log 系统播放器未能在5秒内启动，视为失败\n")

add_test(NAME cli_broken_content_story_headless
         COMMAND lantern --headless --scene GameScene --content ${broken}
                 --data-dir ${broken_out}/broken_story_headless
                 --script ${broken_scripts}/broken_content_walk.script)
add_test(NAME cli_broken_content_video_headless
         COMMAND lantern --headless --scene Showcase --content ${broken}
                 --data-dir ${broken_out}/broken_video_headless
                 --script ${broken_out}/broken_content_video.script)
# The font is opened with the window, before the script's log starts, so its line is
# looked for in what the run printed.
add_test(NAME cli_broken_content_story_dummy
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lantern>
                 "-DARGS=--scene;GameScene;--content;${broken};--data-dir;${broken_out}/broken_story_dummy;--script;${broken_out}/broken_content_logged.script"
                 -DEXPECT_STATUS=0 "-DEXPECT_OUT=" "-DEXPECT_ERR=Font .*/NotoSansCJKsc-Regular-subset.otf could not be opened"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/command_line_case.cmake)
add_test(NAME cli_broken_content_video_dummy
         COMMAND lantern --scene Showcase --content ${broken}
                 --data-dir ${broken_out}/broken_video_dummy
                 --script ${broken_out}/broken_content_video_logged.script)
set_tests_properties(cli_broken_content_story_dummy PROPERTIES ENVIRONMENT "${broken_env}")
set_tests_properties(cli_broken_content_video_dummy PROPERTIES
                     ENVIRONMENT "${broken_env};PATH=/nonexistent")
