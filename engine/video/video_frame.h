#pragma once
// VideoFrame: one decoded picture of a video, as 8-bit RGBA rows (byte order R, G, B, A,
// `width * 4` bytes a row) and the time in the video at which it is shown.
#include <cstdint>
#include <vector>

namespace lantern {

struct VideoFrame {
    int width = 0;
    int height = 0;
    double time = 0;  // seconds from the video's start
    std::vector<uint8_t> rgba;
};

}  // namespace lantern
