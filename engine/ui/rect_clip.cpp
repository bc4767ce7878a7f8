/*
 * Cuts a canvas-space rect by each active RectClip from a node up to the root, and supplies the
 * clip lookup that the pointer raycast shares.
 */
#include "engine/ui/rect_clip.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 10 to 20 give left = right = 10, so touching edges count as no overlap.
    if (right <= left || bottom <= top) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

std::optional<Rect> RectClip::CanvasClip() const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->CanvasRect();
}

const RectClip* RectClip::On(const Node* node) {
    auto* clip = node ? node->GetComponent<RectClip>() : nullptr;
    return clip && clip->IsActiveAndEnabled() ? clip : nullptr;
}

std::optional<Rect> RectClip::Visible(const Node* node, const Rect& rect) {
    std::optional<Rect> left = rect;
    for (const Node* n = node; n && left; n = n->Parent()) {
        const RectClip* clip = On(n);
        if (!clip) continue;
        const std::optional<Rect> cut = clip->CanvasClip();
        // A clip without a RectTransform leaves nothing, and an empty result ends the climb.
        left = cut ? Intersect(*left, *cut) : std::nullopt;
    }
    return left;
}

}  // namespace lantern
