# lantern_forbid_backend_headers(target)
#
# game/ and app/ reach SDL2, FFmpeg, PCRE2, ICU and fmt only through engine/.  The engine
# links them PRIVATE, which keeps their -I flags away from its users, but most of their
# headers also sit on the compiler's default path (<unicode/uchar.h>, <SDL2/SDL.h>,
# <libavcodec/avcodec.h>, <pcre2.h>, <fmt/format.h>).  So for the given target every such
# header is shadowed by one that stops the build with a message; an engine header that
# leaks a back-end header is caught the same way.
include_guard(GLOBAL)

set(LANTERN_BACKEND_SHADOW_DIR ${CMAKE_BINARY_DIR}/backend_header_shadow)

# Writes a stopping header for every header under base/subdir, named as an include of it
# would spell it with each of the given prefixes ("" for <SDL.h>, "SDL2/" for <SDL2/SDL.h>).
function(_lantern_shadow_headers base subdir library)
  set(prefixes ${ARGN})
  if(NOT prefixes)
    set(prefixes "${subdir}/")
  endif()
  if(subdir STREQUAL "")
    set(root ${base})
  else()
    set(root ${base}/${subdir})
  endif()
  file(GLOB_RECURSE headers RELATIVE ${root} ${root}/*.h)
  foreach(header ${headers})
    foreach(prefix ${prefixes})
      if(prefix STREQUAL "/")
        set(prefix "")
      endif()
      file(CONFIGURE OUTPUT ${LANTERN_BACKEND_SHADOW_DIR}/${prefix}${header} CONTENT
"#error \"<${prefix}${header}> belongs to ${library}, which only engine/ may include; use the engine's own interface\"\n")
    endforeach()
  endforeach()
endfunction()

function(_lantern_write_backend_shadow)
  find_path(LANTERN_SDL_HEADERS SDL.h PATH_SUFFIXES SDL2 HINTS ${SDL2_INCLUDE_DIRS} REQUIRED)
  _lantern_shadow_headers(${LANTERN_SDL_HEADERS} "" "SDL2" "/" "SDL2/")
  foreach(lib avcodec avformat avutil swscale swresample)
    find_path(LANTERN_${lib}_ROOT lib${lib}/version.h HINTS ${FFMPEG_INCLUDE_DIRS} REQUIRED)
    _lantern_shadow_headers(${LANTERN_${lib}_ROOT} lib${lib} "FFmpeg")
  endforeach()
  find_path(LANTERN_PCRE2_ROOT pcre2.h HINTS ${PCRE2_INCLUDE_DIRS} REQUIRED)
  foreach(header pcre2.h pcre2posix.h)
    if(EXISTS ${LANTERN_PCRE2_ROOT}/${header})
      file(CONFIGURE OUTPUT ${LANTERN_BACKEND_SHADOW_DIR}/${header} CONTENT
"#error \"<${header}> belongs to PCRE2, which only engine/ may include; use engine/text/regex.h\"\n")
    endif()
  endforeach()
  _lantern_shadow_headers(${ICU_INCLUDE_DIR} unicode "ICU")
  get_target_property(fmt_dirs fmt::fmt INTERFACE_INCLUDE_DIRECTORIES)
  find_path(LANTERN_FMT_ROOT fmt/format.h HINTS ${fmt_dirs} REQUIRED)
  _lantern_shadow_headers(${LANTERN_FMT_ROOT} fmt "fmt")
endfunction()
_lantern_write_backend_shadow()

function(lantern_forbid_backend_headers target)
  target_include_directories(${target} BEFORE PRIVATE ${LANTERN_BACKEND_SHADOW_DIR})
endfunction()
