/*
 * Decodes the video stream of a file into RGBA pictures, one for each call of Next, in memory the
 * caller provides. Open must succeed first; it sets up the demuxer, the codec and the time scale
 * that the other methods read from the shared Impl. Next pulls a picture through Receive, which
 * feeds packets to the codec as needed, and Convert writes it out with its time. SeekTo only jumps
 * to an earlier key frame and records the wanted time in skipUntil; the following Next decodes
 * forward to it.
 */
#include "engine/video/ffmpeg/tracks.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace lantern::ffmpeg {

namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

// Owns the FFmpeg objects of one file. The pointers start as null and the free functions accept
// null, so an Open that stops halfway is cleaned up by the same destructor.
struct PictureTrack::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0;
    double startTime = 0;
    double frameDuration = 0;
    bool draining = false;  // the file is read to its end; the codec gives what it holds
    // After a seek: pictures before this time are decoded but not handed out.
    double skipUntil = -1;
    // Set once a picture before skipUntil has been converted, so there is one to show if the
    // stream ends before the target.
    bool haveSkipped = false;

    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Seconds from the start of the track, never negative. The decoder's best estimate is
    // preferred, then the frame's own stamp, then 0. With a time base of 1/90000 and a start of 1
    // s, stamp 180000 gives 2 - 1 = 1 s.
    double TimeOf(const AVFrame* f) const {
        int64_t pts = f->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = f->pts;
        if (pts == AV_NOPTS_VALUE) return 0;
        return std::max(0.0, pts * timeBase - startTime);
    }

    bool Convert(LanternVideoPictureRoom room, void* owner, Picture& out, std::string& error) {
        const int w = decoded->width, h = decoded->height;
        // Reuses the scaler while size and format stay the same and replaces it when they change
        // within the stream. Source and target sizes are equal, so only the pixel format changes.
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(decoded->format), w,
                                      h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            error = "cannot convert the picture format";
            return false;
        }
        // The room is asked for on every picture, also those passed over after a seek, and must
        // hold w * h * 4 bytes.
        uint8_t* rgba = room(owner, w, h);
        if (!rgba) {
            error = "out of memory";
            return false;
        }
        out.width = w;
        out.height = h;
        // RGBA is packed into a single plane with no gap between rows: a width of 1280 gives a
        // stride of 5120 bytes.
        uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, decoded->data, decoded->linesize, 0, h, planes, strides);
        out.time = TimeOf(decoded);
        return true;
    }

    // One decoded picture into `decoded`: Frame, End or Error.
    Result Receive(std::string& error) {
        // The codec is asked for a picture before any packet is read, since one packet may yield
        // no picture or several. Only when it wants more input (EAGAIN) does the loop read on.
        for (;;) {
            int got = avcodec_receive_frame(codec, decoded);
            if (got == 0) return Result::Frame;
            if (got == AVERROR_EOF) return Result::End;
            if (got != AVERROR(EAGAIN)) {
                error = "decoding failed: " + AvError(got);
                return Result::Error;
            }
            // After the end of the file there is no more input to give, so a codec that still asks
            // for some has finished.
            if (draining) return Result::End;
            int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                draining = true;
                // A null packet tells the codec that the input is over; it then hands out the
                // pictures it was still holding, which the next rounds collect.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (read < 0) {
                error = "reading failed: " + AvError(read);
                return Result::Error;
            }
            if (packet->stream_index == stream) {
                int sent = avcodec_send_packet(codec, packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) {
                    av_packet_unref(packet);
                    error = "decoding failed: " + AvError(sent);
                    return Result::Error;
                }
            }
            // Each packet read holds a reference to its data, which has to be released before the
            // next read, also for packets of other streams.
            av_packet_unref(packet);
        }
    }
};

PictureTrack::PictureTrack() : impl_(std::make_unique<Impl>()) {}
PictureTrack::~PictureTrack() = default;

bool PictureTrack::Open(const std::filesystem::path& file, std::string& error) {
    // A fresh Impl closes the file opened before and drops its seek and draining state.
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    int code = avformat_open_input(&d.format, file.c_str(), nullptr, nullptr);
    if (code < 0) {
        error = "cannot open " + file.string() + ": " + AvError(code);
        return false;
    }
    code = avformat_find_stream_info(d.format, nullptr);
    if (code < 0) {
        error = "cannot read " + file.string() + ": " + AvError(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d.stream < 0 || !decoder) {
        error = "no picture track in " + file.string();
        return false;
    }
    AVStream* stream = d.format->streams[d.stream];
    d.codec = avcodec_alloc_context3(decoder);
    if (!d.codec || avcodec_parameters_to_context(d.codec, stream->codecpar) < 0) {
        error = "cannot set up the decoder";
        return false;
    }
    // Two threads of our own decoding keep a 720p picture well inside a frame.
    d.codec->thread_count = 2;
    code = avcodec_open2(d.codec, decoder, nullptr);
    if (code < 0) {
        error = std::string("cannot open the ") + decoder->name + " decoder: " + AvError(code);
        return false;
    }
    if (d.codec->width <= 0 || d.codec->height <= 0) {
        error = "the picture has no size";
        return false;
    }
    d.timeBase = av_q2d(stream->time_base);
    // Streams need not start at 0; the offset is kept so that TimeOf can subtract it and SeekTo
    // can add it back.
    d.startTime = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time * d.timeBase;
    AVRational rate = av_guess_frame_rate(d.format, stream, nullptr);
    // Seconds per picture: a rate of 25/1 gives 0.04. An unknown rate gives 0, which FrameRate
    // passes on as 0.
    d.frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0;
    d.packet = av_packet_alloc();
    d.decoded = av_frame_alloc();
    if (!d.packet || !d.decoded) {
        error = "out of memory";
        return false;
    }
    return true;
}

int PictureTrack::Width() const {
    return impl_->codec ? impl_->codec->width : 0;
}
int PictureTrack::Height() const {
    return impl_->codec ? impl_->codec->height : 0;
}

double PictureTrack::Length() const {
    const Impl& d = *impl_;
    if (!d.format) return 0;
    const AVStream* stream = d.stream >= 0 ? d.format->streams[d.stream] : nullptr;
    // The stream's duration counts in its own time base, the container's in AV_TIME_BASE units, so
    // each needs its own conversion. The container's is the fallback, and 0 means unknown.
    if (stream && stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return stream->duration * d.timeBase;
    if (d.format->duration != AV_NOPTS_VALUE && d.format->duration > 0)
        return d.format->duration / static_cast<double>(AV_TIME_BASE);
    return 0;
}

double PictureTrack::FrameRate() const {
    return impl_->frameDuration > 0 ? 1.0 / impl_->frameDuration : 0;
}

PictureTrack::Result PictureTrack::Next(LanternVideoPictureRoom room, void* owner, Picture& picture,
                                        std::string& error) {
    Impl& d = *impl_;
    if (!d.codec) {
        error = "no video is open";
        return Result::Error;
    }
    for (;;) {
        Result r = d.Receive(error);
        if (r == Result::Error) return r;
        if (r == Result::End) {
            // A seek past the last picture still shows the last one.
            if (d.skipUntil >= 0 && d.haveSkipped) {
                // The last picture passed over was converted earlier in this same call and is
                // still in the caller's room. With both fields cleared, the next call reports End.
                d.skipUntil = -1;
                d.haveSkipped = false;
                return Result::Frame;
            }
            return r;
        }
        // Conversion comes before the time check because it sets picture.time, and because a
        // picture passed over may turn out to be the last.
        if (!d.Convert(room, owner, picture, error)) return Result::Error;
        // Half a frame of tolerance accepts a picture stamped slightly early. At 0.04 s per
        // picture and a target of 1.0, one at 0.96 is passed over (0.98 < 1.0), while one at 0.99
        // is shown (1.01).
        if (d.skipUntil >= 0 && picture.time + d.frameDuration / 2 < d.skipUntil) {
            d.haveSkipped = true;
            continue;
        }
        d.skipUntil = -1;
        d.haveSkipped = false;
        return Result::Frame;
    }
}

bool PictureTrack::SeekTo(double seconds, std::string& error) {
    Impl& d = *impl_;
    if (!d.codec) {
        error = "no video is open";
        return false;
    }
    seconds = std::max(0.0, seconds);
    // Back to the key frame before the target (a second early, for a target past the
    // end), then decode forward to it.
    const double length = Length();
    // For a length of 10 and a target of 12, the jump aims at 9 while skipUntil stays 12, so Next
    // runs to the end and shows the last picture.
    double keyTarget = length > 0 && seconds >= length ? std::max(0.0, length - 1) : seconds;
    // Stream timestamps include the start offset, so it is added back: (5 + 1) s at 1/90000 is
    // 540000.
    int64_t ts = static_cast<int64_t>((keyTarget + d.startTime) / d.timeBase);
    int code = av_seek_frame(d.format, d.stream, ts, AVSEEK_FLAG_BACKWARD);
    if (code < 0) {
        error = "seeking failed: " + AvError(code);
        return false;
    }
    // Pictures and references from before the jump would spoil the decoding after it. The flush
    // also lets a codec that was drained take packets again.
    avcodec_flush_buffers(d.codec);
    d.draining = false;
    d.skipUntil = seconds;
    d.haveSkipped = false;
    return true;
}

}  // namespace lantern::ffmpeg
