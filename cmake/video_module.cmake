# lantern_video_ffmpeg: the FFmpeg-backed video decoder as a module of its own, opened
# by the engine the first time a video plays (engine/video/video_module.h).  Linking
# FFmpeg into the program would map its hundred-odd shared libraries at every start.
#
# The module sits beside the program in the build folder; installed, it goes to
# lib/lantern/ beside bin/, where the program looks for it relative to its own file.
include_guard(GLOBAL)

file(GLOB VIDEO_MODULE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/video/ffmpeg/*.cpp)
add_library(lantern_video_ffmpeg MODULE ${VIDEO_MODULE_SOURCES})
set_target_properties(lantern_video_ffmpeg PROPERTIES
  PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(lantern_video_ffmpeg PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(lantern_video_ffmpeg PRIVATE ${LANTERN_WARNINGS})
target_link_libraries(lantern_video_ffmpeg PRIVATE PkgConfig::FFMPEG)
# A module that names a symbol it does not have fails here, not at the first video.  Not
# with clang's sanitizers (the fuzz build): their runtime lives in the executable, so a
# module's references to it are undefined until it is loaded.
if(NOT LANTERN_FUZZ)
  target_link_options(lantern_video_ffmpeg PRIVATE LINKER:--no-undefined)
endif()

install(TARGETS lantern_video_ffmpeg LIBRARY DESTINATION lib/lantern)
