#pragma once
// The sound track of a video, decoded whole with FFmpeg into a WAV file in memory
// (16-bit stereo at 44.1 kHz), so the audio device plays it like any other clip.  The
// game's videos are a few seconds long, so holding the samples costs little.
#include <filesystem>
#include <optional>
#include <string>

namespace lantern {

// The WAV bytes; none when the file has no sound track, or when it cannot be decoded
// (then `error` says why; a picture without sound still plays).
std::optional<std::string> DecodeAudioTrackAsWav(const std::filesystem::path& file,
                                                 std::string& error);

}  // namespace lantern
