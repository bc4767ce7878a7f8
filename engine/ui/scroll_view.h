#pragma once
// ScrollView: a viewport (its node's rect, which clips what lies below it) over a taller
// content rect that the player moves up and down: by dragging anywhere on it, touch or
// mouse, and by the mouse wheel over it.  The content's top meets the viewport's top at
// the start and its bottom the viewport's bottom at the end; it never goes past either,
// and content no taller than the viewport stays put.  A drag that starts on a button of
// the content scrolls and does not press it; a tap still presses it.  A thin indicator
// at the right edge shows where the view is, only while there is something to scroll.
//
// The content's height follows its layout group's preferred height (when it has one),
// so a list only needs its cells added; its width and side insets are the builder's.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace lantern {

class Image;
class Node;
class RectTransform;

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    // Canvas units one notch of the wheel moves the content.
    static constexpr float WHEEL_STEP = 90;
    static constexpr float INDICATOR_WIDTH = 6;
    static constexpr float INDICATOR_MIN_LENGTH = 40;

    Ref<RectTransform> content;
    Ref<Image> indicator;      // optional; placed at the viewport's right edge
    float indicatorInset = 2;  // from that edge

    // How far the content is scrolled from its start, in canvas units (0 at the top).
    float Offset() const { return offset_; }
    float MaxOffset() const;
    bool CanScroll() const { return MaxOffset() > 0; }
    // Clamped to 0..MaxOffset().
    void SetOffset(float offset);
    void ScrollToTop() { SetOffset(0); }
    void ScrollToEnd() { SetOffset(MaxOffset()); }
    // The scroll view `node` lies in (its content or a cell of it), if any, back at its
    // start: a list opened again shows its first entries.
    static void ScrollToTopOf(const Node* node);

    bool WantsDrag() const override { return CanScroll(); }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event, float lines) override;

    // A viewport named `name` that clips and catches the pointer, with its "Content"
    // (top-stretched, as wide as the viewport) and "ScrollIndicator" children.
    static ScrollView* Create(Node* parent, std::string name, Color indicatorColor);

protected:
    void Update() override { Apply(); }

private:
    float ViewportHeight() const;
    float ContentHeight() const;
    float CanvasUnitsPerPixel() const;
    // Sizes and places the content and the indicator for the current offset.
    void Apply();

    float offset_ = 0;
    float dragStartOffset_ = 0;
};

}  // namespace lantern
