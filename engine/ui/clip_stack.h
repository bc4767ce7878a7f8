#pragma once
// ClipStack: the rectangles a drawing pass cuts to while it walks down the tree.  Each
// pushed rect is cut by the one in force, so nested clips intersect; popping brings the
// outer one back.  The base is the whole surface.  An empty clip (the pushed rect lies
// outside the one in force) lets nothing through, and stays empty for what is nested.
#include <vector>

#include "engine/ui/affine.h"

namespace lantern {

class ClipStack {
public:
    explicit ClipStack(Rect base = {}) { Reset(base); }

    // Starts over with only the base in force.
    void Reset(Rect base);
    void Push(const Rect& rect);
    // Never pops the base.
    void Pop();

    const Rect& Top() const { return stack_.back(); }
    bool IsEmpty() const { return Top().width <= 0 || Top().height <= 0; }
    // Only the base is in force: nothing below clips.
    bool AtBase() const { return stack_.size() == 1; }
    std::size_t Depth() const { return stack_.size() - 1; }

private:
    std::vector<Rect> stack_;
};

}  // namespace lantern
