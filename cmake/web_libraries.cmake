# The web build's libraries: SDL2 and its companions, fmt, PCRE2 and simdjson as
# scripts/build-web builds them from Debian's sources into build-web/deps (found through
# CMAKE_PREFIX_PATH).  emscripten's own ports are never asked for: they download.
include_guard(GLOBAL)

option(LANTERN_WEB_THREADS "Web build with threads (needs a page served with COOP/COEP)" ON)

# The routines are coroutines whose resumptions are tail calls; without -mtail-call the
# wasm backend cannot emit them.  Those guaranteed tail calls are the only ones: clang 14
# also turns ordinary calls in tail position into wasm tail calls, and one that passes a
# struct by value (a std::string_view, say) hands the callee a copy in the caller's
# frame, which the tail call has already given back, so the callee reads whatever its
# own locals wrote over it (-Os: an event id of the length of the next argument).
# -fno-optimize-sibling-calls leaves musttail calls alone.  Exceptions are caught (fmt's
# format errors, a worker that could not start), so exception support is on everywhere:
# emscripten's own (a JavaScript round trip for every call that may throw inside a try)
# or WebAssembly's, a third faster for the simulator, which emscripten 3.1.6 does not
# catch in a program with threads (the node tools are built without).
option(LANTERN_WEB_WASM_EXCEPTIONS "Web build with WebAssembly's exceptions (without threads only)" OFF)
if(LANTERN_WEB_WASM_EXCEPTIONS)
  if(LANTERN_WEB_THREADS)
    message(FATAL_ERROR "WebAssembly's exceptions are not caught in a build with threads")
  endif()
  set(_exceptions -fwasm-exceptions)
else()
  set(_exceptions -fexceptions)
endif()
add_compile_options(-mtail-call -fno-optimize-sibling-calls ${_exceptions})
add_link_options(-mtail-call ${_exceptions})
if(LANTERN_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
# clang 14 finds the coroutine names through std::experimental (engine/core/coroutine.h)
# and says so at every coroutine.
list(APPEND LANTERN_WARNINGS -Wno-deprecated-experimental-coroutine)
# clang also reports names that only the desktop authors' build reads (app/lantern.cpp's
# --watch); g++, which checks the code everywhere else, does not.
list(APPEND LANTERN_WARNINGS -Wno-unused-const-variable -Wno-unused-lambda-capture)
add_compile_definitions(LANTERN_WEB_THREADS=$<BOOL:${LANTERN_WEB_THREADS}>)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG through its bundled stb here, yet its package file still
# asks for libpng and libjpeg; empty stand-ins answer it.
foreach(_unused JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${_unused})
    add_library(${_unused} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(simdjson REQUIRED CONFIG)
find_path(LANTERN_PCRE2_INCLUDE pcre2.h REQUIRED)
find_library(LANTERN_PCRE2_LIBRARY pcre2-8 REQUIRED)
add_library(lantern_pcre2 INTERFACE)
target_include_directories(lantern_pcre2 SYSTEM INTERFACE ${LANTERN_PCRE2_INCLUDE})
target_compile_definitions(lantern_pcre2 INTERFACE PCRE2_STATIC)
target_link_libraries(lantern_pcre2 INTERFACE ${LANTERN_PCRE2_LIBRARY})
find_package(Threads REQUIRED)

add_library(lantern_web_sdl INTERFACE)
target_link_libraries(lantern_web_sdl INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static
  freetype SDL2::SDL2-static)
# The engine includes SDL as <SDL.h>, as pkg-config's flags let it natively.
get_target_property(_sdl_includes SDL2::SDL2-static INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(lantern_web_sdl SYSTEM INTERFACE ${_sdl_includes})
set(LANTERN_BACKEND_LIBS lantern_web_sdl lantern_pcre2 fmt::fmt)

# The layering of the engine is checked by the native build; here it is left alone.
function(lantern_forbid_backend_headers target)
endfunction()
