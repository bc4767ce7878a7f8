// The web build's video decoding: the browser's own <video> element plays the file (its
// sound too), and each picture it shows is copied into the frame queue, so the player,
// the skip button over the picture and the last picture kept after the end all work as
// on the desktop.  The element follows the player: it starts with the first picture
// taken after the first, and holds while pictures are left untaken (a paused game, a
// page in the background).  Everything here runs on the main thread.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/video/video_decode_worker.h"

namespace lantern {
namespace {

// clang-format off
// Opens `path` (a file of the page's file system) in a new element; returns its number.
EM_JS(int, lantern_video_open, (const char* path), {
    const videos = Module.lanternVideos || (Module.lanternVideos = {next : 1});
    const id = videos.next++;
    const entry = {state : 0, error : "", pending : -1, taken : -1, ended : false, heldSince : 0};
    videos[id] = entry;
    let bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        entry.state = 2;
        entry.error = "cannot read " + UTF8ToString(path);
        return id;
    }
    const video = document.createElement("video");
    video.playsInline = true;
    video.preload = "auto";
    entry.url = URL.createObjectURL(new Blob([bytes], {
        type:
            "video/mp4"
    }));
    entry.video = video;
    entry.canvas = document.createElement("canvas");
    video.addEventListener(
        "loadeddata", () => {
            entry.canvas.width = video.videoWidth;
            entry.canvas.height = video.videoHeight;
            entry.context = entry.canvas.getContext("2d", {willReadFrequently : true});
            entry.state = 1;
        });
    video.addEventListener(
        "ended", () => { entry.ended = true; });
    video.addEventListener(
        "error", () => {
            entry.state = 2;
            entry.error = "the browser cannot play this video (" +
                          (video.error ? video.error.code + " " + video.error.message : "unknown") +
                          ")";
        });
    video.src = entry.url;
    return id;
});

// 0 preparing, 1 ready, 2 failed.
EM_JS(int, lantern_video_state, (int id), { return Module.lanternVideos[id].state; });

EM_JS(char*, lantern_video_error, (int id), {
    const text = Module.lanternVideos[id].error;
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

// 0 width, 1 height, 2 length in seconds.
EM_JS(double, lantern_video_info, (int id, int what), {
    const video = Module.lanternVideos[id].video;
    if (what == 0) return video.videoWidth;
    if (what == 1) return video.videoHeight;
    return isFinite(video.duration) ? video.duration : 0;
});

// The time of the picture waiting to be taken, catching the one the element shows now
// when it is new; -1 when there is none.
EM_JS(double, lantern_video_poll, (int id), {
    const entry = Module.lanternVideos[id];
    if (entry.state != 1) return -1;
    const video = entry.video;
    if (entry.pending < 0 && video.currentTime != entry.taken && video.readyState >= 2) {
        entry.context.drawImage(video, 0, 0);
        entry.pending = video.currentTime;
        entry.heldSince = performance.now();
    }
    // Nobody takes the pictures (the game is paused): the element holds too.
    if (entry.pending >= 0 && !video.paused && performance.now() - entry.heldSince > 250)
        video.pause();
    return entry.pending;
});

// Copies the waiting picture (RGBA, width × height) to `out`; the element plays on.
EM_JS(void, lantern_video_take, (int id, unsigned char* out, int width, int height), {
    const entry = Module.lanternVideos[id];
    const pixels = entry.context.getImageData(0, 0, width, height).data;
    HEAPU8.set(pixels, out);
    entry.taken = entry.pending;
    entry.pending = -1;
    if (!entry.ended && entry.video.paused) {
        entry.video.play().catch(() => {
            // Without a tap the page may not make sound: the picture plays muted.
            entry.video.muted = true;
            entry.video.play().catch(() => {});
        });
    }
});

EM_JS(int, lantern_video_ended, (int id), {
    const entry = Module.lanternVideos[id];
    return entry.ended && entry.pending < 0 ? 1 : 0;
});

EM_JS(void, lantern_video_seek, (int id, double seconds), {
    const entry = Module.lanternVideos[id];
    if (!entry.video) return;
    entry.pending = -1;
    entry.taken = -1;
    entry.ended = false;
    entry.video.currentTime = Math.min(seconds, entry.video.duration || seconds);
});

EM_JS(void, lantern_video_close, (int id), {
    const entry = Module.lanternVideos[id];
    if (entry.video) {
        entry.video.pause();
        entry.video.removeAttribute("src");
        entry.video.load();
        URL.revokeObjectURL(entry.url);
    }
    delete Module.lanternVideos[id];
});

// clang-format on

}  // namespace

VideoDecodeWorker::VideoDecodeWorker(std::filesystem::path file) : file_(std::move(file)) {
    pageVideo_ = lantern_video_open(file_.c_str());
}

VideoDecodeWorker::~VideoDecodeWorker() {
    lantern_video_close(pageVideo_);
}

VideoDecodeWorker::State VideoDecodeWorker::GetState() const {
    switch (lantern_video_state(pageVideo_)) {
        case 1:
            return State::Ready;
        case 2:
            return State::Failed;
        default:
            return State::Preparing;
    }
}

std::string VideoDecodeWorker::Error() const {
    if (lantern_video_state(pageVideo_) != 2) return {};
    char* text = lantern_video_error(pageVideo_);
    std::string error(text);
    free(text);
    return error;
}

VideoDecodeWorker::Info VideoDecodeWorker::GetInfo() const {
    Info info;
    info.width = static_cast<int>(lantern_video_info(pageVideo_, 0));
    info.height = static_cast<int>(lantern_video_info(pageVideo_, 1));
    info.length = lantern_video_info(pageVideo_, 2);
    return info;
}

// The element plays the sound itself.
std::optional<std::string> VideoDecodeWorker::TakeAudio() {
    return std::nullopt;
}

std::optional<double> VideoDecodeWorker::NextFrameTime() const {
    const double time = lantern_video_poll(pageVideo_);
    if (time < 0) return std::nullopt;
    return time;
}

std::unique_ptr<VideoFrame> VideoDecodeWorker::PopFrame() {
    const double time = lantern_video_poll(pageVideo_);
    if (time < 0) return nullptr;
    std::unique_ptr<VideoFrame> frame;
    if (!spare_.empty()) {
        frame = std::move(spare_.back());
        spare_.pop_back();
    } else {
        frame = std::make_unique<VideoFrame>();
    }
    const Info info = GetInfo();
    frame->width = info.width;
    frame->height = info.height;
    frame->time = time;
    frame->rgba.resize(static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4);
    lantern_video_take(pageVideo_, frame->rgba.data(), info.width, info.height);
    return frame;
}

void VideoDecodeWorker::Recycle(std::unique_ptr<VideoFrame> frame) {
    if (frame && spare_.size() < QUEUE_CAPACITY) spare_.push_back(std::move(frame));
}

bool VideoDecodeWorker::Exhausted() const {
    return lantern_video_state(pageVideo_) == 2 || lantern_video_ended(pageVideo_) == 1;
}

void VideoDecodeWorker::Seek(double seconds) {
    lantern_video_seek(pageVideo_, seconds);
}

}  // namespace lantern
#endif  // __EMSCRIPTEN__
