#pragma once
// RectTransform: the rectangle of a UI node, placed inside its parent's rectangle.
//   anchorMin / anchorMax  fractions of the parent rect (0,0 top-left; 1,1 bottom-right)
//   pivot                  fraction of this rect that anchoredPosition places
//   anchoredPosition       offset of the pivot from the anchor reference point
//   sizeDelta              size added to the anchors' span (the size, for point anchors)
// Scale and rotation come from the node (localScale, localRotation) and act around the
// pivot.  Positions are in canvas space: origin top-left, y down.
#include "engine/core/component.h"
#include "engine/ui/affine.h"

namespace lantern {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // ---- Convenience setters
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    // Fills the parent rect, inset by `inset` on every side.
    void StretchToParent(float inset = 0);
    // Point anchors at `anchor` with the pivot there too, then position and size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // ---- Computed geometry
    // Size of the rect, before scale.
    Vec2 Size() const;
    // The rect in this node's own frame (origin at the pivot, unscaled, unrotated).
    Rect LocalRect() const;
    // From this node's own frame to the canvas space of its UI root.
    Affine LocalToCanvas() const;
    // Axis-aligned bounds of the (possibly rotated) rect in canvas space.
    Rect CanvasRect() const;
    Vec2 CanvasCenter() const;
    bool ContainsCanvasPoint(Vec2 point) const;

    // The UI root this rect belongs to, or null for a rect outside any canvas.
    Canvas* RootCanvas() const;

    // The node's rect, added when missing.
    static RectTransform* Ensure(Node* node);

private:
    // Where the pivot sits in the parent's frame, and the size.
    void Resolve(Vec2& pivotInParent, Vec2& size) const;
};

}  // namespace lantern
