#pragma once
// VideoDecodeWorker: decodes one video file on its own thread, a few pictures ahead of
// what is shown, so the main thread only takes finished frames from the queue (and
// hands their buffers back for reuse).  Opening the file, reading its sound track and
// decoding the first picture make up the preparation; after that the worker keeps the
// queue full until the end of the file, or until it is told to seek or to stop.
// Every member is safe from the main thread; destruction stops and joins the thread.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/video_frame.h"

namespace lantern {

class VideoDecodeWorker {
public:
    enum class State { Preparing, Ready, Failed };
    struct Info {
        int width = 0, height = 0;
        double length = 0;     // seconds; 0 when unknown
        double frameRate = 0;  // 0 when unknown
    };

    // Pictures decoded ahead of the one shown.
    static constexpr std::size_t QUEUE_CAPACITY = 4;

    explicit VideoDecodeWorker(std::filesystem::path file);
    ~VideoDecodeWorker();
    VideoDecodeWorker(const VideoDecodeWorker&) = delete;
    VideoDecodeWorker& operator=(const VideoDecodeWorker&) = delete;

    State GetState() const;
    // Why the preparation or a later decode failed; empty otherwise.
    std::string Error() const;
    Info GetInfo() const;
    // The sound track as WAV bytes, once, after the preparation; none for a silent video.
    std::optional<std::string> TakeAudio();

    // The time of the first queued picture; none while the queue is empty.
    std::optional<double> NextFrameTime() const;
    // The first queued picture (null when none); give it back with Recycle when done.
    std::unique_ptr<VideoFrame> PopFrame();
    void Recycle(std::unique_ptr<VideoFrame> frame);
    // Every picture of the file has been decoded and taken (or decoding failed).
    bool Exhausted() const;
    // Drops the queued pictures; the next ones start at `seconds` (the last picture
    // when past the end).
    void Seek(double seconds);

private:
    void Run();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    State state_ = State::Preparing;
    std::string error_;
    Info info_;
    std::optional<std::string> audio_;
    std::deque<std::unique_ptr<VideoFrame>> queue_;
    std::vector<std::unique_ptr<VideoFrame>> spare_;
    std::optional<double> seekTo_;
    uint64_t seekSerial_ = 0;
    bool endOfFile_ = false;
    bool stop_ = false;
    std::thread thread_;
#ifdef __EMSCRIPTEN__
    // The web build decodes in the browser's own <video> (video_decode_worker_web.cpp),
    // named by this number on the page; no thread.
    int pageVideo_ = 0;
#endif
};

}  // namespace lantern
