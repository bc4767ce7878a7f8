#include "engine/video/video_audio_track.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <cstring>
#include <vector>

namespace lantern {

namespace {
constexpr int RATE = 44100;
constexpr int CHANNELS = 2;

struct Track {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    ~Track() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Wav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, CHANNELS, 2);
    PutLe(out, RATE, 4);
    PutLe(out, RATE * CHANNELS * 2, 4);
    PutLe(out, CHANNELS * 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    const std::size_t at = out.size();
    out.resize(at + dataBytes);
    std::memcpy(out.data() + at, samples.data(), dataBytes);  // WAV is little-endian, as we are
    return out;
}
}  // namespace

std::optional<std::string> DecodeAudioTrackAsWav(const std::filesystem::path& file,
                                                 std::string& error) {
    Track t;
    if (avformat_open_input(&t.format, file.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(t.format, nullptr) < 0) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(t.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return std::nullopt;  // a silent video
    t.codec = avcodec_alloc_context3(decoder);
    if (!t.codec ||
        avcodec_parameters_to_context(t.codec, t.format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(t.codec, decoder, nullptr) < 0) {
        error = "cannot open the sound decoder";
        return std::nullopt;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&t.resampler, &stereo, AV_SAMPLE_FMT_S16, RATE, &t.codec->ch_layout,
                            t.codec->sample_fmt, t.codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(t.resampler) < 0) {
        error = "cannot convert the sound";
        return std::nullopt;
    }
    t.packet = av_packet_alloc();
    t.frame = av_frame_alloc();
    if (!t.packet || !t.frame) {
        error = "out of memory";
        return std::nullopt;
    }
    std::vector<int16_t> samples;
    auto drain = [&]() -> bool {
        while (avcodec_receive_frame(t.codec, t.frame) == 0) {
            const int room = swr_get_out_samples(t.resampler, t.frame->nb_samples);
            if (room < 0) return false;
            const std::size_t at = samples.size();
            samples.resize(at + static_cast<std::size_t>(room) * CHANNELS);
            uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + at);
            const int made =
                swr_convert(t.resampler, &out, room, const_cast<const uint8_t**>(t.frame->data),
                            t.frame->nb_samples);
            if (made < 0) return false;
            samples.resize(at + static_cast<std::size_t>(made) * CHANNELS);
        }
        return true;
    };
    while (av_read_frame(t.format, t.packet) >= 0) {
        bool ok = true;
        if (t.packet->stream_index == stream && avcodec_send_packet(t.codec, t.packet) >= 0)
            ok = drain();
        av_packet_unref(t.packet);
        if (!ok) {
            error = "the sound track is damaged";
            return std::nullopt;
        }
    }
    avcodec_send_packet(t.codec, nullptr);
    drain();
    if (samples.empty()) return std::nullopt;
    return Wav(samples);
}

}  // namespace lantern
