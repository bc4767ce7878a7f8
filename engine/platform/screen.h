#pragma once
// The logical screen the UI is laid out on.  The SDL back end draws this area scaled
// to the window (letterboxed) and maps input back into it, so UI code and scripted
// taps always speak these coordinates; the headless back end simply keeps it.
#include "engine/core/math.h"

namespace lantern {

class Screen {
public:
    static constexpr int REFERENCE_WIDTH = 1920;
    static constexpr int REFERENCE_HEIGHT = 1080;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = REFERENCE_WIDTH;
    static inline int height_ = REFERENCE_HEIGHT;
};

}  // namespace lantern
