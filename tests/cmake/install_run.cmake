# cmake -DBUILD=dir -DPREFIX=dir -DCPACK=path -P install_run.cmake
# Installs the build into a fresh prefix and runs the installed program from another
# folder, headless for a few frames, with no --content: it must find its own content
# and open the game on it.
# The tool, the desktop entry and the icon must be there too.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}/usr
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
foreach(f bin/lantern bin/lantern-save share/lantern/content/Data/events.json
          share/lantern/content/Scenes/GameScene.json share/applications/lantern.desktop
          share/icons/hicolor/scalable/apps/lantern.svg)
  if(NOT EXISTS ${PREFIX}/usr/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${PREFIX}/elsewhere)
# The opening narrative types its first words within some 20 frames.
file(WRITE ${PREFIX}/elsewhere/first.script "frames 30\nexpect-text 雨是从黄昏开始下的\n")
execute_process(COMMAND ${PREFIX}/usr/bin/lantern --headless --scene GameScene --script first.script
                        --data-dir ${PREFIX}/data
                WORKING_DIRECTORY ${PREFIX}/elsewhere
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR err MATCHES "\\[Error\\]")
  message(FATAL_ERROR "the installed program failed (${status}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "Content folder: ${PREFIX}/usr/share/lantern/content")
  message(FATAL_ERROR "the installed program did not take its own content:\n${err}")
endif()
# And its own first screen, the start menu, for a few frames.
execute_process(COMMAND ${PREFIX}/usr/bin/lantern --headless --frames 5 --data-dir ${PREFIX}/data
                WORKING_DIRECTORY ${PREFIX}/elsewhere
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR err MATCHES "\\[Error\\]")
  message(FATAL_ERROR "the installed program's start menu failed (${status}):\n${err}")
endif()
# An installed game is a player's: F1 leaves the log console shut (it would show a
# lock's code), unless the setting DeveloperConsole turns it on.
file(WRITE ${PREFIX}/elsewhere/console_shut.script
     "frames 2\nkey F1\nframes 2\nexpect-no-text 日志控制台 (F1 隐藏)\n")
file(WRITE ${PREFIX}/elsewhere/console_open.script
     "frames 2\nkey F1\nframes 2\nexpect-text 日志控制台 (F1 隐藏)\n")
foreach(run shut open)
  if(run STREQUAL "open")
    file(WRITE ${PREFIX}/console_data/settings.json
         "{\"floats\": {\"DeveloperConsole\": 1}, \"texts\": {}}")
  endif()
  execute_process(COMMAND ${PREFIX}/usr/bin/lantern --headless --script console_${run}.script
                          --data-dir ${PREFIX}/console_data
                  WORKING_DIRECTORY ${PREFIX}/elsewhere
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR err MATCHES "\\[Error\\]")
    message(FATAL_ERROR "the installed program's log console should be ${run} (${status}):\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/usr/bin/lantern-save --help RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed lantern-save failed")
endif()
