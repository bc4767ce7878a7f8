#pragma once
// VideoDecoder: reads the picture track of a video file with FFmpeg, one frame at a
// time, converted to RGBA.  Not thread-safe; VideoDecodeWorker runs one on its own
// thread.  Every failure comes back as a message, never as an exception or a crash:
// a damaged file ends in Result::Error with FFmpeg's reason, and a missing video
// module (engine/video/video_module.h) makes Open fail with where it was looked for.
#include <filesystem>
#include <string>

#include "engine/video/video_frame.h"
#include "engine/video/video_module_abi.h"

namespace lantern {

class VideoDecoder {
public:
    enum class Result { Frame, End, Error };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False, with the reason in `error`, when the file cannot be opened or has no
    // picture track that FFmpeg can decode.
    bool Open(const std::filesystem::path& file, std::string& error);

    int Width() const;
    int Height() const;
    // Seconds; 0 when the container does not say.
    double Length() const;
    // Frames a second of the picture track; 0 when unknown.
    double FrameRate() const;

    // The next picture, into `frame` (its buffer is reused).  End after the last one.
    Result Next(VideoFrame& frame, std::string& error);
    // The next Next() gives the picture shown at `seconds`; at or past the end, the
    // last picture of the video.
    bool SeekTo(double seconds, std::string& error);

private:
    void Close();

    const LanternVideoApi* api_ = nullptr;
    LanternVideoStream* stream_ = nullptr;
};

}  // namespace lantern
