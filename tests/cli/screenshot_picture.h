#pragma once
// Reading a screenshot back for the screenshot checks: pixels as 8-bit RGB.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace lantern::testing {

struct Rgb {
    int r, g, b;
};

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    Rgb At(int x, int y) const {
        auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// A box of pixels: left and top inside, right and bottom just outside.
struct Box {
    int left, top, right, bottom;
};

// How many pixels of a box are near a colour, and which share of the box that is.
inline long CountNear(const Picture& picture, Box box, Rgb colour, int tolerance) {
    long n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += Near(picture.At(x, y), colour, tolerance);
    return n;
}
inline double ShareNear(const Picture& picture, Box box, Rgb colour, int tolerance) {
    const long all = static_cast<long>(box.right - box.left) * (box.bottom - box.top);
    return all > 0 ? static_cast<double>(CountNear(picture, box, colour, tolerance)) / all : 0;
}

// Mean difference of two pictures over a box, summed over the channels.
inline double Difference(const Picture& a, const Picture& b, Box box) {
    double sum = 0;
    long pixels = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            ++pixels;
        }
    }
    return pixels ? sum / static_cast<double>(pixels) : 0;
}

}  // namespace lantern::testing
