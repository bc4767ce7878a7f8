/*
 * Stores each clip already intersected with the one below it, so the top entry alone is the clip
 * in force.
 */
#include "engine/ui/clip_stack.h"

#include "engine/ui/rect_clip.h"

namespace lantern {

void ClipStack::Reset(Rect base) {
    stack_.clear();
    stack_.push_back(base);
}

void ClipStack::Push(const Rect& rect) {
    const Rect& top = Top();
    const std::optional<Rect> cut = Intersect(top, rect);
    // An entry is pushed even without overlap, so every Push still pairs with one Pop.
    stack_.push_back(cut ? *cut : Rect{top.x, top.y, 0, 0});
}

void ClipStack::Pop() {
    if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace lantern
