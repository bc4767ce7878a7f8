/*
 * Wraps the module's table of C functions in a class that owns one open stream. Open fetches the
 * table and the stream, and the other calls go through both; without a stream they give zeros or
 * an error. Next lets the module write its pixels directly into the caller's VideoFrame, through
 * PictureRoom.
 */
#include "engine/video/video_decoder.h"

#include "engine/video/video_module.h"

namespace lantern {

namespace {
// FFmpeg's reasons are one short line.
constexpr std::size_t ERROR_ROOM = 512;

// Widens before multiplying, so the product is formed in size_t: 1920 by 1080 gives 8,294,400
// bytes. A recycled frame of the same size keeps its allocation.
uint8_t* PictureRoom(void* owner, int width, int height) {
    auto& frame = *static_cast<VideoFrame*>(owner);
    frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    return frame.rgba.data();
}
}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() {
    Close();
}

void VideoDecoder::Close() {
    // A stream comes only from api_->open, so api_ is set whenever stream_ is.
    if (stream_) api_->close(stream_);
    stream_ = nullptr;
}

bool VideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    // An earlier stream must go first, while api_ is still the table that opened it.
    Close();
    api_ = VideoModule(error);
    if (!api_) return false;
    // Zeroed, so the reason reads as an empty string if nothing is written to it.
    char why[ERROR_ROOM] = {};
    stream_ = api_->open(file.c_str(), why, sizeof why);
    if (!stream_) error = why;
    return stream_ != nullptr;
}

int VideoDecoder::Width() const {
    return stream_ ? api_->width(stream_) : 0;
}
int VideoDecoder::Height() const {
    return stream_ ? api_->height(stream_) : 0;
}
double VideoDecoder::Length() const {
    return stream_ ? api_->length(stream_) : 0;
}
double VideoDecoder::FrameRate() const {
    return stream_ ? api_->frameRate(stream_) : 0;
}

VideoDecoder::Result VideoDecoder::Next(VideoFrame& frame, std::string& error) {
    if (!stream_) {
        error = "no video is open";
        return Result::Error;
    }
    char why[ERROR_ROOM] = {};
    int width = 0, height = 0;
    double time = 0;
    // The size and time go through locals, so those fields of the frame change only when a picture
    // was delivered.
    switch (api_->next(stream_, PictureRoom, &frame, &width, &height, &time, why, sizeof why)) {
        case LANTERN_VIDEO_FRAME:
            frame.width = width;
            frame.height = height;
            frame.time = time;
            return Result::Frame;
        case LANTERN_VIDEO_END:
            return Result::End;
        // Takes LANTERN_VIDEO_ERROR and any value this switch does not know.
        default:
            error = why;
            return Result::Error;
    }
}

bool VideoDecoder::SeekTo(double seconds, std::string& error) {
    if (!stream_) {
        error = "no video is open";
        return false;
    }
    char why[ERROR_ROOM] = {};
    if (api_->seekTo(stream_, seconds, why, sizeof why)) return true;
    error = why;
    return false;
}

}  // namespace lantern
