#pragma once
// Pointer events and the interfaces a component implements to receive them.  The
// pointer router finds the top-most raycast target under the pointer and offers the
// event to the nearest component, on that node or above it, that takes it.
#include "engine/core/math.h"

namespace lantern {

struct PointerEventData {
    Vec2 position;       // where the pointer is now, in screen (logical) coordinates
    Vec2 pressPosition;  // where it went down
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A click is a press and release over the same handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Pointer moves while pressed, sent to the handler that took the press.  Once the
// pointer has gone a little way from where it went down (PointerRouter::DRAG_DISTANCE)
// the press is a drag: the handler hears OnBeginDrag, the release brings OnEndDrag, and
// the press no longer clicks what it went down on.  A handler with nothing to move
// right now (a list that fits its view) declines, and the press stays a tap.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual bool WantsDrag() const { return true; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

// The mouse wheel over the handler's node: `lines` > 0 scrolls the content towards its
// start (the wheel turned away from the user), < 0 towards its end.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event, float lines) = 0;
};

}  // namespace lantern
