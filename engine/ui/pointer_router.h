#pragma once
// PointerRouter: sends pointer presses, moves and releases (screen/logical coordinates)
// to what lies top-most under the pointer.  The UI roots are tried first, from the last
// drawn: inside a root, later siblings and children cover earlier ones, and any
// raycast-target graphic catches the pointer (a graphic under a canvas group that does
// not block is skipped).  The nearest handler on the caught node or above it gets the
// event; a caught pointer with no handler is simply swallowed.  What a RectClip cuts
// away is not there for the pointer.  Only when no UI graphic is hit do the world's tap
// areas get it, through the main camera.
//
// A press that moves farther than DRAG_DISTANCE with a drag handler under it becomes a
// drag (a list scrolled by the finger): it no longer clicks the button it started on.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class Node;
class Component;
class BoxTapArea;

class PointerRouter {
public:
    // Drawing-surface pixels a press may wander and still be a tap.
    static constexpr float DRAG_DISTANCE = 14;

    struct Hit {
        Node* uiNode = nullptr;         // the graphic's node that caught the pointer
        BoxTapArea* tapArea = nullptr;  // or the world tap area, when no UI did
    };

    static void PointerDown(Vec2 screen);
    static void PointerMove(Vec2 screen);
    static void PointerUp(Vec2 screen);
    // Down and up at the same point.
    static void Tap(Vec2 screen);
    static bool IsPressed() { return pressed_; }
    // The press has turned into a drag.
    static bool IsDragging() { return dragging_; }
    // The mouse wheel at a point: the nearest scroll handler under it scrolls.
    static void Scroll(Vec2 screen, float lines);
    // A mouse pointer resting or moving over the screen, no button down (touch has no
    // hover).  The click handler under it is the hovered one until the pointer leaves.
    static void Hover(Vec2 screen);
    static void EndHover();
    // Looks again under a resting pointer (what is under it may have moved or opened).
    static void RefreshHover();
    static const Component* Hovered();
    // Raised for every press (mouse button or touch), before it is routed and whatever
    // it lands on, even nothing: for effects that follow every press, like a click sound.
    static Event<Vec2>& OnPress();
    // Forgets a press (e.g. the window lost focus).
    static void Cancel();

    static Hit HitTest(Vec2 screen);
    // The UI node under this point, or null.
    static Node* RaycastUI(Vec2 screen);

private:
    static inline thread_local bool pressed_ = false;
    static inline thread_local bool dragging_ = false;
    static inline thread_local Vec2 pressPosition_;
    static inline thread_local Ref<Component> pressedClick_, pressedDown_, pressedUp_, pressedDrag_;
    static inline thread_local Ref<BoxTapArea> pressedTap_;
    static inline thread_local Ref<Component> hovered_;
    static inline thread_local Vec2 hoverPosition_;
    static inline thread_local bool hovering_ = false;
};

}  // namespace lantern
