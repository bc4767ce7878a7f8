#pragma once
// Showing only the changed part of a frame in a window that is not the drawing surface's
// size, with the pixels a stretch of the whole frame would give.
//
// The software renderer stretches the surface into the window with a bilinear filter
// that samples every window pixel at a fixed-point step of (surface size / window size),
// counted from the stretched rectangle's corner.  With the ratio p / q in lowest terms
// and q a power of two, a block of q window pixels samples only its own p surface pixels
// (a window smaller than the surface never reaches past them), at the same places whether
// the whole frame is stretched or a run of whole blocks alone.  So the changed part,
// widened to whole blocks, is stretched by itself.  Other ratios, and changes too large
// to gain from it, present the whole frame.
#include <SDL.h>

#include <optional>

namespace lantern {

struct ScaledArea {
    SDL_Rect source;  // on the drawing surface, in whole blocks
    SDL_Rect shown;   // where it goes in the window
};

// What to stretch when `changed` changed on a surface of `surface` size shown in a window
// of `window` size; none when only the whole frame would do.
std::optional<ScaledArea> ScaledAreaFor(const SDL_Rect& changed, SDL_Point surface,
                                        SDL_Point window);

// Stretches `area` of `target` onto the renderer's output.
void DrawScaledArea(SDL_Renderer* renderer, SDL_Texture* target, const ScaledArea& area);

}  // namespace lantern
