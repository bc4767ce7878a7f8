#pragma once
// The boundary between the engine and the FFmpeg-backed video module
// (lantern_video_ffmpeg.so, built from engine/video/ffmpeg/).  FFmpeg and the hundred
// shared libraries it pulls in are mapped only when a video first plays, not at every
// start, so the boundary is plain C: a table of functions the module hands out from
// one exported symbol.  Pictures and sound are written into buffers the engine owns;
// errors come back as text in a buffer of the caller's.  Nothing here throws.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Raised whenever a function below changes shape; a module of another version is refused.
#define LANTERN_VIDEO_ABI_VERSION 1
// The one symbol the module exports: the table for `abiVersion`, or null when it has none.
#define LANTERN_VIDEO_ENTRY_POINT "lantern_video_module"

enum { LANTERN_VIDEO_FRAME = 0, LANTERN_VIDEO_END = 1, LANTERN_VIDEO_ERROR = 2 };
enum { LANTERN_VIDEO_SOUND = 0, LANTERN_VIDEO_SILENT = 1, LANTERN_VIDEO_SOUND_ERROR = 2 };

// An open picture track.
typedef struct LanternVideoStream LanternVideoStream;

// Room for one RGBA picture of `width * height * 4` bytes (null when out of memory).
typedef uint8_t* (*LanternVideoPictureRoom)(void* owner, int width, int height);
// Room for `size` bytes of sound (null when out of memory).
typedef char* (*LanternVideoBytesRoom)(void* owner, size_t size);

typedef struct LanternVideoApi {
    int abiVersion;
    // Null, with the reason in `error`, when the file has no picture track to decode.
    LanternVideoStream* (*open)(const char* file, char* error, size_t errorSize);
    void (*close)(LanternVideoStream* stream);
    int (*width)(const LanternVideoStream* stream);
    int (*height)(const LanternVideoStream* stream);
    double (*length)(const LanternVideoStream* stream);     // seconds; 0 when unknown
    double (*frameRate)(const LanternVideoStream* stream);  // 0 when unknown
    // LANTERN_VIDEO_FRAME with the picture in the room `owner` gives and its time in
    // `time`; LANTERN_VIDEO_END after the last one; LANTERN_VIDEO_ERROR with the reason.
    int (*next)(LanternVideoStream* stream, LanternVideoPictureRoom room, void* owner, int* width,
                int* height, double* time, char* error, size_t errorSize);
    // Nonzero when done: the next picture is the one shown at `seconds`.
    int (*seekTo)(LanternVideoStream* stream, double seconds, char* error, size_t errorSize);
    // The sound track as a WAV file (16-bit stereo, 44.1 kHz) in the room `owner` gives:
    // LANTERN_VIDEO_SOUND, LANTERN_VIDEO_SILENT, or LANTERN_VIDEO_SOUND_ERROR with the reason.
    int (*decodeSoundAsWav)(const char* file, LanternVideoBytesRoom room, void* owner, char* error,
                            size_t errorSize);
} LanternVideoApi;

typedef const LanternVideoApi* (*LanternVideoEntryPoint)(int abiVersion);

#ifdef __cplusplus
}
#endif
