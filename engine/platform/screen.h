#pragma once
// The screen: the window's real size in pixels (what layout rules and the world camera
// read), and the drawing surface the engine lays out, draws and routes the pointer on.
// The surface has the window's shape and is at least as tall as the 1080 reference (a
// small window is drawn at the reference height and scaled down), so a 16:9 window of
// any size up to 1920×1080 draws and is scripted on the same 1920×1080 picture.  The
// headless back end keeps whatever size a test sets.
#include <cmath>

#include "engine/core/math.h"

namespace lantern {

class Screen {
public:
    static constexpr int REFERENCE_WIDTH = 1920;
    static constexpr int REFERENCE_HEIGHT = 1080;

    // The window in pixels.
    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // The drawing surface: screen pixels times SurfaceScale().
    static int SurfaceWidth() { return surfaceWidth_; }
    static int SurfaceHeight() { return surfaceHeight_; }
    static Vec2 SurfaceSize() {
        return {static_cast<float>(surfaceWidth_), static_cast<float>(surfaceHeight_)};
    }
    static float SurfaceScale() { return surfaceScale_; }

    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        surfaceScale_ = height_ < REFERENCE_HEIGHT
                            ? static_cast<float>(REFERENCE_HEIGHT) / static_cast<float>(height_)
                            : 1.0f;
        surfaceWidth_ = std::max(1, static_cast<int>(std::lround(width_ * surfaceScale_)));
        surfaceHeight_ = std::max(1, static_cast<int>(std::lround(height_ * surfaceScale_)));
    }

private:
    static inline int width_ = REFERENCE_WIDTH;
    static inline int height_ = REFERENCE_HEIGHT;
    static inline int surfaceWidth_ = REFERENCE_WIDTH;
    static inline int surfaceHeight_ = REFERENCE_HEIGHT;
    static inline float surfaceScale_ = 1.0f;
};

}  // namespace lantern
