#pragma once
// The video module: FFmpeg's decoders live in a shared module of their own
// (lantern_video_ffmpeg.so), opened the first time a video plays, so that a game which
// shows no video never maps FFmpeg's libraries.  The program looks for the module
// beside its own file, then in ../lib/lantern/ from there (the installed layout), then
// where the build made it.  A missing or foreign module makes every video fail with
// the reason, and the game goes on without the video.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/video/video_module_abi.h"

namespace lantern {

inline constexpr const char* VIDEO_MODULE_FILE = "lantern_video_ffmpeg.so";

// The module's table, opened on the first call (safe from any thread); null with the
// reason in `error` when no usable module is found.
const LanternVideoApi* VideoModule(std::string& error);

// The places VideoModule() tries, in order.
std::vector<std::filesystem::path> VideoModuleCandidates();

// Opens the first of `candidates` that loads and hands out a table of this engine's
// version; null with every candidate's reason in `error` otherwise.  Each call opens
// afresh (a loaded module stays mapped for the process lifetime).
const LanternVideoApi* LoadVideoModule(const std::vector<std::filesystem::path>& candidates,
                                       std::string& error);

}  // namespace lantern
