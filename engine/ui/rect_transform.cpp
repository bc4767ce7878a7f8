/*
 * Computes UI rectangles on demand from anchors, pivot and offsets. Nothing is cached, so a
 * changed field or parent shows in the next call. Resolve finds the size and the pivot's place in
 * the parent's frame, asking the parent for its rect and so recursing upwards; LocalToCanvas
 * chains those frames up to the UI root. Bounds and hit tests combine the local rect with that
 * transform.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/node.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace lantern {

namespace {
RectTransform* ParentRect(const Node* node) {
    Node* parent = node ? node->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void RectTransform::StretchToParent(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    // With the pivot at the centre, a parent 200 wide and an inset of 10 give a width of 180 with
    // 10 free on either side.
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Resolve(Vec2& pivotInParent, Vec2& size) const {
    Node* node = GetNode();
    // A UI root covers its whole canvas, whatever its own fields say.
    if (Canvas* canvas = node ? node->GetComponent<Canvas>() : nullptr;
        canvas && canvas->IsRoot()) {
        size = canvas->Size();
        // Cancels the minus pivot times size that LocalRect starts at, so the root's top-left
        // corner lands on canvas (0, 0).
        pivotInParent = {pivot.x * size.x, pivot.y * size.y};
        return;
    }
    Rect parent{0, 0, Screen::SurfaceSize().x, Screen::SurfaceSize().y};
    // The parent's rect has its origin at the parent's pivot: 400 wide with pivot 0.5 runs from
    // -200 to 200. Anchors 0 and 1 then give those ends, and a sizeDelta of -20 makes this rect
    // 380 wide.
    if (RectTransform* p = ParentRect(node)) parent = p->LocalRect();
    Vec2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    size = {hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    Vec2 reference{Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
    pivotInParent = reference + anchoredPosition;
}

Vec2 RectTransform::Size() const {
    Vec2 at, size;
    Resolve(at, size);
    return size;
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine RectTransform::LocalToCanvas() const {
    Node* node = GetNode();
    Vec2 at, size;
    Resolve(at, size);
    Canvas* canvas = node ? node->GetComponent<Canvas>() : nullptr;
    if (canvas && canvas->IsRoot()) return Affine::Translate(at);
    Affine parent;
    if (RectTransform* p = ParentRect(node)) parent = p->LocalToCanvas();
    Vec2 scale = node ? Vec2{node->localScale.x, node->localScale.y} : Vec2{1, 1};
    float rotation = node ? node->localRotation : 0;
    // The rightmost factor acts first: scale, then turn, then move. Both act around the pivot
    // because it is the origin of the local frame.
    return parent * Affine::Translate(at) * Affine::RotateDegrees(rotation) * Affine::Scale(scale);
}

Rect RectTransform::CanvasRect() const {
    Affine m = LocalToCanvas();
    Rect r = LocalRect();
    // All four corners are needed once the rect is turned: a square of 100 at 45 degrees has
    // bounds about 141 wide.
    Vec2 corners[4] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()),
                       m.Apply({r.x, r.y + r.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::CanvasCenter() const {
    return LocalToCanvas().Apply(LocalRect().Center());
}

bool RectTransform::ContainsCanvasPoint(Vec2 point) const {
    Affine inverse;
    // A rect scaled to zero has no inverse and contains no point.
    if (!LocalToCanvas().Invert(inverse)) return false;
    return LocalRect().Contains(inverse.Apply(point));
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (Node* n = GetNode(); n; n = n->Parent()) {
        // The climb does not stop at the first canvas, so with nested canvases the outermost is
        // returned.
        if (Canvas* c = n->GetComponent<Canvas>()) found = c;
    }
    return found;
}

RectTransform* RectTransform::Ensure(Node* node) {
    if (!node) return nullptr;
    if (auto* rt = node->GetComponent<RectTransform>()) return rt;
    return node->AddComponent<RectTransform>();
}

}  // namespace lantern
