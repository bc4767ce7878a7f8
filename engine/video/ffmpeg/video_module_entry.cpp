// The module's one exported symbol: the table of video functions over FFmpeg.  Every
// function catches what the C++ inside may throw (out of memory), since nothing may
// unwind into the engine through a C boundary.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "engine/video/ffmpeg/tracks.h"
#include "engine/video/video_module_abi.h"

// Completes the type that the ABI header only declares, so the engine holds a pointer to it
// without seeing its layout.
struct LanternVideoStream {
    lantern::ffmpeg::PictureTrack track;
    // Kept between calls: a seek past the end hands out the last picture converted.
    lantern::ffmpeg::PictureTrack::Picture picture;
};

namespace {

// Copies a reason into the caller's buffer. snprintf cuts a text that is too long and still
// terminates it; with a null buffer or a size of zero the reason is dropped.
void Tell(const std::string& text, char* error, std::size_t errorSize) {
    if (error && errorSize > 0) std::snprintf(error, errorSize, "%s", text.c_str());
}

LanternVideoStream* Open(const char* file, char* error, std::size_t errorSize) {
    try {
        auto* stream = new LanternVideoStream;
        std::string why;
        if (stream->track.Open(file, why)) return stream;
        delete stream;
        Tell(why, error, errorSize);
    } catch (const std::exception& e) {
        Tell(e.what(), error, errorSize);
    }
    // Reached both when the track refuses the file and when something threw; the reason is already
    // in the caller's buffer.
    return nullptr;
}

void Close(LanternVideoStream* stream) {
    delete stream;
}

int Width(const LanternVideoStream* s) {
    return s->track.Width();
}
int Height(const LanternVideoStream* s) {
    return s->track.Height();
}
double Length(const LanternVideoStream* s) {
    return s->track.Length();
}
double FrameRate(const LanternVideoStream* s) {
    return s->track.FrameRate();
}

// Decodes one picture through `room`, which the track calls with `owner`. The size and time are
// written only with LANTERN_VIDEO_FRAME, so a caller must not read them after the end or an error.
int Next(LanternVideoStream* s, LanternVideoPictureRoom room, void* owner, int* width, int* height,
         double* time, char* error, std::size_t errorSize) {
    try {
        lantern::ffmpeg::PictureTrack::Picture& picture = s->picture;
        std::string why;
        switch (s->track.Next(room, owner, picture, why)) {
            case lantern::ffmpeg::PictureTrack::Result::Frame:
                *width = picture.width;
                *height = picture.height;
                *time = picture.time;
                return LANTERN_VIDEO_FRAME;
            case lantern::ffmpeg::PictureTrack::Result::End:
                return LANTERN_VIDEO_END;
            case lantern::ffmpeg::PictureTrack::Result::Error:
                Tell(why, error, errorSize);
                // Leaves only the switch: a reported error and a caught exception share the return
                // at the bottom.
                break;
        }
    } catch (const std::exception& e) {
        Tell(e.what(), error, errorSize);
    }
    return LANTERN_VIDEO_ERROR;
}

int SeekTo(LanternVideoStream* s, double seconds, char* error, std::size_t errorSize) {
    try {
        std::string why;
        if (s->track.SeekTo(seconds, why)) return 1;
        Tell(why, error, errorSize);
    } catch (const std::exception& e) {
        Tell(e.what(), error, errorSize);
    }
    return 0;
}

// Needs no open stream, since it works from the file name. A silent file is a result of its own
// and writes no text.
int DecodeSoundAsWav(const char* file, LanternVideoBytesRoom room, void* owner, char* error,
                     std::size_t errorSize) {
    try {
        std::string why;
        // The qualification matters: the bare name would find this wrapper instead of the
        // decoder's function.
        const int result = lantern::ffmpeg::DecodeSoundAsWav(file, room, owner, why);
        if (result == LANTERN_VIDEO_SOUND_ERROR) Tell(why, error, errorSize);
        return result;
    } catch (const std::exception& e) {
        Tell(e.what(), error, errorSize);
    }
    return LANTERN_VIDEO_SOUND_ERROR;
}

// Filled by position, so the order must match the fields of LanternVideoApi. Width and Height
// share a signature, as do Length and FrameRate, so a swapped pair would still compile.
constexpr LanternVideoApi API = {
    LANTERN_VIDEO_ABI_VERSION, Open, Close, Width, Height, Length, FrameRate, Next, SeekTo,
    DecodeSoundAsWav,
};

}  // namespace

// C linkage keeps the name unmangled and default visibility keeps it in the symbol table, since
// the engine looks it up by the text of LANTERN_VIDEO_ENTRY_POINT. The table has static storage,
// so the pointer stays good while the module is mapped.
extern "C" __attribute__((visibility("default"))) const LanternVideoApi* lantern_video_module(
    int abiVersion) {
    return abiVersion == LANTERN_VIDEO_ABI_VERSION ? &API : nullptr;
}
