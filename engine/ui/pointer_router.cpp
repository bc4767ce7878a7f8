/*
 * Turns raw pointer input into handler calls by raycasting the UI trees and then, if no graphic
 * was hit, the world's tap areas. A press looks up its click, drag, down and up handlers once and
 * keeps them in per-thread static state; moves and the release go to those stored handlers instead
 * of searching again. The release raycasts afresh only to decide whether it still lies on what was
 * pressed. Hover keeps separate state that presses leave alone.
 */
#include "engine/ui/pointer_router.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_clip.h"

namespace lantern {

namespace {
// Depth-first in reverse draw order: the last child first, the node itself last.  A
// clip the point lies outside hides its whole subtree, as it does from the eye.
Node* RaycastTree(Node* node, Vec2 canvasPoint) {
    if (!node->ActiveInHierarchy()) return nullptr;
    if (const RectClip* clip = RectClip::On(node)) {
        const std::optional<Rect> rect = clip->CanvasClip();
        if (!rect || !rect->Contains(canvasPoint)) return nullptr;
    }
    // Testing i before decrementing it lets the unsigned index reach 0 without wrapping, and a
    // node with no children skips the loop. Children are tried even where they reach outside their
    // parent's rect.
    for (std::size_t i = node->ChildCount(); i-- > 0;) {
        if (Node* hit = RaycastTree(node->Child(i), canvasPoint)) return hit;
    }
    for (std::size_t i = node->ComponentCount(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(node->ComponentAt(i));
        if (graphic && !graphic->IsDestroyPending() && graphic->Raycast(canvasPoint)) return node;
    }
    return nullptr;
}

// The nearest live component implementing Handler on `node` or above it.
template <class Handler>
Component* FindHandler(Node* node) {
    // A null node skips the loop and yields null, which Scroll relies on when it hits no UI.
    for (Node* n = node; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            if (dynamic_cast<Handler*>(c) && c->IsActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

// Checks again at the time of use, since a component found at the press may have been disabled
// before the move or release arrives.
template <class Handler>
Handler* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<Handler*>(c) : nullptr;
}

void CollectTapAreas(Node* node, std::vector<BoxTapArea*>& out) {
    node->GetComponentsInChildren<BoxTapArea>(out);
}
}  // namespace

Node* PointerRouter::RaycastUI(Vec2 screen) {
    std::vector<Canvas*> roots;
    Canvas::CollectRoots(roots);
    for (std::size_t i = roots.size(); i-- > 0;) {
        Canvas* canvas = roots[i];
        if (Node* hit = RaycastTree(canvas->GetNode(), canvas->ScreenToCanvas(screen))) return hit;
    }
    return nullptr;
}

PointerRouter::Hit PointerRouter::HitTest(Vec2 screen) {
    Hit hit;
    hit.uiNode = RaycastUI(screen);
    // UI blocks the world even when none of its nodes has a handler.
    if (hit.uiNode) return hit;
    OrthoCamera* camera = OrthoCamera::Main();
    Runtime* runtime = Runtime::Current();
    if (!camera || !runtime) return hit;
    Vec2 world = camera->ScreenToWorld(screen);
    std::vector<BoxTapArea*> areas;
    CollectTapAreas(runtime->SceneRoot(), areas);
    CollectTapAreas(runtime->PersistentRoot(), areas);
    for (BoxTapArea* area : areas) {
        // With >=, areas of orders 2, 5, 5 give the third. Persistent areas are collected after
        // the scene's, so they win equal orders.
        if (!area->IsActiveAndEnabled() || !area->ContainsWorldPoint(world)) continue;
        // Later in the tree wins ties, as it draws later.
        if (!hit.tapArea || area->TapOrder() >= hit.tapArea->TapOrder()) hit.tapArea = area;
    }
    return hit;
}

Event<Vec2>& PointerRouter::OnPress() {
    thread_local Event<Vec2> onPress;
    return onPress;
}

void PointerRouter::PointerDown(Vec2 screen) {
    // A second press without a release drops the first one; its handlers get no up or end-drag
    // call.
    Cancel();
    pressed_ = true;
    pressPosition_ = screen;
    // Listeners run before the hit test, so whatever they open or close already counts for this
    // press.
    OnPress().Invoke(screen);
    Hit hit = HitTest(screen);
    PointerEventData event{screen, screen};
    if (hit.uiNode) {
        pressedClick_ = FindHandler<IPointerClickHandler>(hit.uiNode);
        pressedDrag_ = FindHandler<IDragHandler>(hit.uiNode);
        pressedDown_ = FindHandler<IPointerDownHandler>(hit.uiNode);
        pressedUp_ = FindHandler<IPointerUpHandler>(hit.uiNode);
        if (auto* down = As<IPointerDownHandler>(pressedDown_)) down->OnPointerDown(event);
    } else {
        pressedTap_ = hit.tapArea;
    }
}

void PointerRouter::PointerMove(Vec2 screen) {
    if (!pressed_) return;
    auto* drag = As<IDragHandler>(pressedDrag_);
    if (!drag) return;
    const PointerEventData event{screen, pressPosition_};
    const Vec2 moved = screen - pressPosition_;
    // Distance is measured from the press point, not the last move: (10, 10) is about 14.1 and
    // starts a drag, (9, 10) is about 13.5 and does not. A handler that declines is asked again on
    // the next move.
    if (!dragging_ && std::hypot(moved.x, moved.y) >= DRAG_DISTANCE && drag->WantsDrag()) {
        dragging_ = true;
        // The finger meant to move something, not to press the button it started on.
        pressedClick_ = nullptr;
        drag->OnBeginDrag(event);
    }
    // Runs for moves below the threshold too, so a slider follows the pointer from the first
    // pixel.
    drag->OnDrag(event);
}

void PointerRouter::PointerUp(Vec2 screen) {
    if (!pressed_) return;
    pressed_ = false;
    PointerEventData event{screen, pressPosition_};
    // The release goes to what took the press, wherever the pointer is now.
    if (auto* up = As<IPointerUpHandler>(pressedUp_)) up->OnPointerUp(event);
    if (dragging_) {
        dragging_ = false;
        if (auto* drag = As<IDragHandler>(pressedDrag_)) drag->OnEndDrag(event);
    }
    // Tested after the up and end-drag calls, so it sees any change they made to the tree.
    Hit hit = HitTest(screen);
    Ref<Component> click = pressedClick_;
    Ref<BoxTapArea> tap = pressedTap_;
    // Cleared before the click goes out, so a handler that starts a new press does not have its
    // state wiped afterwards.
    pressedClick_ = pressedDown_ = pressedUp_ = pressedDrag_ = nullptr;
    pressedTap_ = nullptr;
    if (hit.uiNode) {
        Component* releasedOn = FindHandler<IPointerClickHandler>(hit.uiNode);
        // After a drag the stored click is null, so nothing matches. Without one, distance does
        // not matter, only that both ends find the same handler.
        if (releasedOn && releasedOn == click.Get()) {
            if (auto* handler = As<IPointerClickHandler>(click)) handler->OnPointerClick(event);
        }
    } else if (hit.tapArea && hit.tapArea == tap.Get()) {
        hit.tapArea->onTap.Invoke();
    }
}

void PointerRouter::Scroll(Vec2 screen, float lines) {
    if (lines == 0) return;
    Node* node = RaycastUI(screen);
    if (auto* handler = dynamic_cast<IScrollHandler*>(FindHandler<IScrollHandler>(node)))
        handler->OnScroll({screen, screen}, lines);
}

void PointerRouter::Hover(Vec2 screen) {
    hoverPosition_ = screen;
    hovering_ = true;
    Node* node = RaycastUI(screen);
    hovered_ = node ? FindHandler<IPointerClickHandler>(node) : nullptr;
}

const Component* PointerRouter::Hovered() {
    return hovered_.Get();
}

void PointerRouter::EndHover() {
    hovering_ = false;
    hovered_ = nullptr;
}

void PointerRouter::RefreshHover() {
    // While pressed, the hovered component stays as it was before the press.
    if (hovering_ && !pressed_) Hover(hoverPosition_);
}

void PointerRouter::Tap(Vec2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}

void PointerRouter::Cancel() {
    pressed_ = false;
    dragging_ = false;
    pressedClick_ = pressedDown_ = pressedUp_ = pressedDrag_ = nullptr;
    pressedTap_ = nullptr;
}

}  // namespace lantern
