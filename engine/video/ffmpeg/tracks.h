#pragma once
// The FFmpeg side of the video module: a picture track decoded one frame at a time into
// RGBA, and a sound track decoded whole into WAV bytes.  Only the module's entry point
// (video_module_entry.cpp) uses these; the engine sees them through video_module_abi.h.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/video/video_module_abi.h"

namespace lantern::ffmpeg {

class PictureTrack {
public:
    enum class Result { Frame, End, Error };
    struct Picture {
        int width = 0, height = 0;
        double time = 0;
    };

    PictureTrack();
    ~PictureTrack();
    PictureTrack(const PictureTrack&) = delete;
    PictureTrack& operator=(const PictureTrack&) = delete;

    bool Open(const std::filesystem::path& file, std::string& error);
    int Width() const;
    int Height() const;
    double Length() const;
    double FrameRate() const;
    // The next picture, into the room `room(owner, w, h)` gives.
    Result Next(LanternVideoPictureRoom room, void* owner, Picture& picture, std::string& error);
    bool SeekTo(double seconds, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// LANTERN_VIDEO_SOUND, LANTERN_VIDEO_SILENT or LANTERN_VIDEO_SOUND_ERROR (with `error`).
int DecodeSoundAsWav(const std::filesystem::path& file, LanternVideoBytesRoom room, void* owner,
                     std::string& error);

}  // namespace lantern::ffmpeg
