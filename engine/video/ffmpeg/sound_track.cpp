/*
 * Decodes the best audio stream of a file into memory as 16-bit stereo at 44100 Hz and hands it
 * over as one WAV file. Packets go to the codec, the drain lambda resamples each decoded frame
 * onto the end of `samples`, and WriteWav puts a header before the result in memory obtained from
 * the caller. A file without an audio stream, or one that yields no samples, is reported as silent
 * and not as an error, and the room is then never asked for.
 */
#include "engine/video/ffmpeg/tracks.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lantern::ffmpeg {

namespace {
constexpr int RATE = 44100;
constexpr int CHANNELS = 2;

// Owns the FFmpeg objects for one decoding run, so each early return below frees whatever had been
// made by then; members still null are accepted by the free functions.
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

// Appends the lowest `bytes` bytes of the value, least significant first, as WAV requires: 44100
// (0xAC44) in four bytes becomes 44 AC 00 00.
void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The WAV file of `samples`, written into the room the engine gives.
bool WriteWav(const std::vector<int16_t>& samples, LanternVideoBytesRoom room, void* owner) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::string header;
    header += "RIFF";
    // The RIFF size leaves out its own tag and size field: the header is 44 bytes, so 44 - 8 = 36
    // plus the samples.
    PutLe(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    PutLe(header, 16, 4);
    PutLe(header, 1, 2);  // PCM
    PutLe(header, CHANNELS, 2);
    PutLe(header, RATE, 4);
    // Bytes per second: 44100 * 2 channels * 2 bytes = 176400. The next field is the size of one
    // sample for both channels, 4 bytes.
    PutLe(header, RATE * CHANNELS * 2, 4);
    PutLe(header, CHANNELS * 2, 2);
    PutLe(header, 16, 2);
    header += "data";
    PutLe(header, dataBytes, 4);
    // Asked for once, with the full size, so header and samples lie in one block that belongs to
    // the caller's side.
    char* out = room(owner, header.size() + dataBytes);
    if (!out) return false;
    std::memcpy(out, header.data(), header.size());
    std::memcpy(out + header.size(), samples.data(), dataBytes);  // WAV is little-endian, as we are
    return true;
}
}  // namespace

int DecodeSoundAsWav(const std::filesystem::path& file, LanternVideoBytesRoom room, void* owner,
                     std::string& error) {
    Track t;
    if (avformat_open_input(&t.format, file.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(t.format, nullptr) < 0) {
        error = "cannot open " + file.string();
        return LANTERN_VIDEO_SOUND_ERROR;
    }
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(t.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return LANTERN_VIDEO_SILENT;  // a silent video
    t.codec = avcodec_alloc_context3(decoder);
    if (!t.codec ||
        avcodec_parameters_to_context(t.codec, t.format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(t.codec, decoder, nullptr) < 0) {
        error = "cannot open the sound decoder";
        return LANTERN_VIDEO_SOUND_ERROR;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // The input side is taken from the opened codec, so this has to come after avcodec_open2.
    if (swr_alloc_set_opts2(&t.resampler, &stereo, AV_SAMPLE_FMT_S16, RATE, &t.codec->ch_layout,
                            t.codec->sample_fmt, t.codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(t.resampler) < 0) {
        error = "cannot convert the sound";
        return LANTERN_VIDEO_SOUND_ERROR;
    }
    t.packet = av_packet_alloc();
    t.frame = av_frame_alloc();
    if (!t.packet || !t.frame) {
        error = "out of memory";
        return LANTERN_VIDEO_SOUND_ERROR;
    }
    std::vector<int16_t> samples;
    // Empties the codec after each packet, as one packet may decode to several frames. False comes
    // only from the resampler.
    auto drain = [&]() -> bool {
        while (avcodec_receive_frame(t.codec, t.frame) == 0) {
            // An upper limit per channel, since a rate change alters the count: 480 samples at
            // 48000 Hz become about 441. The vector grows by this limit first and is cut to what
            // was really made afterwards.
            const int space = swr_get_out_samples(t.resampler, t.frame->nb_samples);
            if (space < 0) return false;
            const std::size_t at = samples.size();
            samples.resize(at + static_cast<std::size_t>(space) * CHANNELS);
            // Taken after the resize, which may move the vector's memory. Interleaved output needs
            // just this one pointer.
            uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + at);
            const int made =
                swr_convert(t.resampler, &out, space, const_cast<const uint8_t**>(t.frame->data),
                            t.frame->nb_samples);
            if (made < 0) return false;
            samples.resize(at + static_cast<std::size_t>(made) * CHANNELS);
        }
        return true;
    };
    while (av_read_frame(t.format, t.packet) >= 0) {
        bool ok = true;
        // Packets of other streams, and those the codec refuses, are passed over without ending
        // the run.
        if (t.packet->stream_index == stream && avcodec_send_packet(t.codec, t.packet) >= 0)
            ok = drain();
        av_packet_unref(t.packet);
        if (!ok) {
            error = "the sound track is damaged";
            return LANTERN_VIDEO_SOUND_ERROR;
        }
    }
    // The null packet marks the end of input, so that the last drain receives the frames the codec
    // still holds.
    avcodec_send_packet(t.codec, nullptr);
    drain();
    if (samples.empty()) return LANTERN_VIDEO_SILENT;
    if (!WriteWav(samples, room, owner)) {
        error = "out of memory";
        return LANTERN_VIDEO_SOUND_ERROR;
    }
    return LANTERN_VIDEO_SOUND;
}

}  // namespace lantern::ffmpeg
