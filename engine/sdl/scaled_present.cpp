#include "engine/sdl/scaled_present.h"

#include <algorithm>
#include <numeric>

namespace lantern {
namespace {

// The largest block, in window pixels, worth the trouble.
constexpr int kLargestBlock = 64;

struct Span {
    int source0, source1;  // on the surface
    int shown0, shown1;    // in the window
};

// One axis: the changed [from, to) of a surface `size` long, shown `window` long.
std::optional<Span> SpanFor(int from, int to, int size, int window) {
    const int common = std::gcd(size, window);
    const int p = size / common, q = window / common;  // a block: p surface pixels, q shown
    if (p < q || (q & (q - 1)) != 0 || q > kLargestBlock || p > 4 * kLargestBlock)
        return std::nullopt;
    // The whole blocks holding the changed pixels, with a pixel to spare each side.
    const int first = std::max(0, from - 1) / p;
    const int last = (std::min(size, to + 1) + p - 1) / p;
    return Span{first * p, last * p, first * q, last * q};
}

}  // namespace

std::optional<ScaledArea> ScaledAreaFor(const SDL_Rect& changed, SDL_Point surface,
                                        SDL_Point window) {
    if (changed.w <= 0 || changed.h <= 0 || surface.x <= 0 || surface.y <= 0 || window.x <= 0 ||
        window.y <= 0)
        return std::nullopt;
    const auto x = SpanFor(changed.x, changed.x + changed.w, surface.x, window.x);
    const auto y = SpanFor(changed.y, changed.y + changed.h, surface.y, window.y);
    if (!x || !y) return std::nullopt;
    const ScaledArea area{
        {x->source0, y->source0, x->source1 - x->source0, y->source1 - y->source0},
        {x->shown0, y->shown0, x->shown1 - x->shown0, y->shown1 - y->shown0}};
    // Past half the window, one stretch of the whole costs about as much.
    if (2L * area.shown.w * area.shown.h > static_cast<long>(window.x) * window.y)
        return std::nullopt;
    return area;
}

void DrawScaledArea(SDL_Renderer* renderer, SDL_Texture* target, const ScaledArea& area) {
    SDL_RenderCopy(renderer, target, &area.source, &area.shown);
}

}  // namespace lantern
