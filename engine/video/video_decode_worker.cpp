/*
 * Decodes a video on a background thread and hands its pictures to the main thread through a queue
 * guarded by one mutex. Run owns the decoder and sleeps on wake_ until there is room in the queue,
 * a seek or a stop; PopFrame and Seek change that state under the lock and then wake it. Decoding
 * happens without the lock, so callers wait only for short hand-overs. Buffers circulate from
 * queue_ to the caller, back through Recycle to spare_, and into a later decode.
 */
#include "engine/video/video_decode_worker.h"

// The web build has the browser decode: video_decode_worker_web.cpp.
#ifndef __EMSCRIPTEN__

#include <utility>

#include "engine/video/video_audio_track.h"
#include "engine/video/video_decoder.h"

namespace lantern {

// thread_ is declared after the state Run uses, so all of that is initialised before the thread
// starts.
VideoDecodeWorker::VideoDecodeWorker(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

// Setting stop_ under the lock keeps the wake-up from slipping in between Run's check and its
// sleep. A decode already under way finishes before join returns.
VideoDecodeWorker::~VideoDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

VideoDecodeWorker::State VideoDecodeWorker::GetState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string VideoDecodeWorker::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

VideoDecodeWorker::Info VideoDecodeWorker::GetInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

std::optional<std::string> VideoDecodeWorker::TakeAudio() {
    std::lock_guard lock(mutex_);
    return std::exchange(audio_, std::nullopt);
}

std::optional<double> VideoDecodeWorker::NextFrameTime() const {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    return queue_.front()->time;
}

std::unique_ptr<VideoFrame> VideoDecodeWorker::PopFrame() {
    std::unique_ptr<VideoFrame> frame;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return nullptr;
        frame = std::move(queue_.front());
        queue_.pop_front();
    }
    wake_.notify_all();
    return frame;
}

void VideoDecodeWorker::Recycle(std::unique_ptr<VideoFrame> frame) {
    if (!frame) return;
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(frame));
}

bool VideoDecodeWorker::Exhausted() const {
    std::lock_guard lock(mutex_);
    return (endOfFile_ || state_ == State::Failed) && queue_.empty() && !seekTo_;
}

void VideoDecodeWorker::Seek(double seconds) {
    {
        std::lock_guard lock(mutex_);
        for (auto& frame : queue_)
            spare_.push_back(std::move(frame));
        queue_.clear();
        seekTo_ = seconds;
        // Marks a picture being decoded right now as out of date, since Run compares this number
        // after decoding.
        ++seekSerial_;
        endOfFile_ = false;
    }
    wake_.notify_all();
}

void VideoDecodeWorker::Run() {
    VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(file_, error)) {
        std::lock_guard lock(mutex_);
        state_ = State::Failed;
        error_ = error;
        return;
    }
    // A sound track that cannot be read leaves a silent picture, not a failure.
    std::string audioError;
    std::optional<std::string> audio = DecodeAudioTrackAsWav(file_, audioError);
    bool prepared = false;
    for (;;) {
        std::unique_ptr<VideoFrame> frame;
        uint64_t serial = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] {
                return stop_ || seekTo_ ||
                       (!endOfFile_ && (!prepared || queue_.size() < QUEUE_CAPACITY));
            });
            if (stop_) return;
            if (seekTo_) {
                double target = *seekTo_;
                seekTo_.reset();
                // The decoder belongs to this thread alone, so a slow seek need not block the main
                // thread.
                lock.unlock();
                if (!decoder.SeekTo(target, error)) {
                    lock.lock();
                    error_ = error;
                    endOfFile_ = true;
                }
                continue;
            }
            serial = seekSerial_;
            if (!spare_.empty()) {
                frame = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        if (!frame) frame = std::make_unique<VideoFrame>();
        VideoDecoder::Result result = decoder.Next(*frame, error);
        std::lock_guard lock(mutex_);
        if (!prepared) {
            if (result != VideoDecoder::Result::Frame) {
                state_ = State::Failed;
                error_ = result == VideoDecoder::Result::End ? "the video has no pictures" : error;
                return;
            }
            // Info, sound and Ready are published under one lock, so a caller that sees Ready
            // finds the other two in place.
            prepared = true;
            info_ = {decoder.Width(), decoder.Height(), decoder.Length(), decoder.FrameRate()};
            audio_ = std::move(audio);
            state_ = State::Ready;
        }
        // If the serial was 0 when decoding began and Seek made it 1 meanwhile, the result is
        // dropped. That goes for End and Error too, so an old end cannot set endOfFile_ again
        // after the seek.
        if (serial != seekSerial_) {
            spare_.push_back(std::move(frame));  // decoded before a seek: no longer wanted
        } else if (result == VideoDecoder::Result::Frame) {
            queue_.push_back(std::move(frame));
        } else {
            if (result == VideoDecoder::Result::Error) error_ = error;
            endOfFile_ = true;
            spare_.push_back(std::move(frame));
        }
    }
}

}  // namespace lantern

#endif  // __EMSCRIPTEN__
