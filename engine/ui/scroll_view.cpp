/*
 * Keeps a single scroll offset and derives the layout from it. Dragging, the wheel and direct
 * calls go through SetOffset, which stores the value and leaves the clamping to Apply; Apply then
 * places the content and the indicator. Update runs Apply again, so a content or viewport height
 * that changed is picked up without a call from outside.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

float ScrollView::ViewportHeight() const {
    auto* rect = GetComponent<RectTransform>();
    return rect ? rect->Size().y : 0;
}

float ScrollView::ContentHeight() const {
    RectTransform* rect = content.Get();
    if (!rect) return 0;
    if (auto* layout = rect->GetComponent<LayoutGroup>(); layout && layout->IsActiveAndEnabled())
        return layout->PreferredSize().y;
    // Apply writes this same height back to the rect, so content without an active layout keeps
    // its size.
    return rect->Size().y;
}

float ScrollView::MaxOffset() const {
    return std::max(ContentHeight() - ViewportHeight(), 0.0f);
}

void ScrollView::SetOffset(float offset) {
    offset_ = offset;
    Apply();
}

float ScrollView::CanvasUnitsPerPixel() const {
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    return canvas ? 1.0f / canvas->ScaleFactor() : 1.0f;
}

void ScrollView::ScrollToTopOf(const Node* node) {
    if (auto* view = node ? node->GetComponentInParent<ScrollView>() : nullptr) view->ScrollToTop();
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    dragStartOffset_ = offset_;
}

void ScrollView::OnDrag(const PointerEventData& event) {
    // Before the press has moved far enough to be a drag it may still be a tap.
    if (!PointerRouter::IsDragging()) return;
    // The content follows the finger: dragging up brings later content in.
    const float moved = (event.position.y - event.pressPosition.y) * CanvasUnitsPerPixel();
    // Measured from the press, not from the last move, so clamping at an end loses nothing. From
    // offset 100, a finger 30 pixels up at scale factor 2 gives moved = -15 and offset 115.
    SetOffset(dragStartOffset_ - moved);
}

void ScrollView::OnScroll(const PointerEventData&, float lines) {
    SetOffset(offset_ - lines * WHEEL_STEP);
}

void ScrollView::Apply() {
    const float viewport = ViewportHeight();
    const float height = ContentHeight();
    // The upper bound is kept at zero or more because std::clamp needs low <= high.
    offset_ = std::clamp(offset_, 0.0f, std::max(height - viewport, 0.0f));
    if (RectTransform* rect = content.Get()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
        rect->pivot = {0.5f, 0};
        // Canvas y runs down, so a negative position lifts the content. Only the y parts of
        // position and size are written; x stays with the builder.
        rect->anchoredPosition.y = -offset_;
        rect->sizeDelta.y = height;
    }
    Image* bar = indicator.Get();
    if (!bar) return;
    // Also guards the divisions below, since height - viewport is above zero past this point.
    const bool needed = height > viewport && viewport > 0;
    if (bar->GetNode()->ActiveSelf() != needed) bar->GetNode()->SetActive(needed);
    if (!needed) return;
    // The bar's share of the track is the share of the content in view.
    const float length = std::max(viewport * viewport / height, INDICATOR_MIN_LENGTH);
    // Viewport 400 over content 1600 gives length 100 and travel 300; offset 600 of 1200 puts the
    // bar at 150.
    const float travel = viewport - length;
    const float at = travel * offset_ / (height - viewport);
    RectTransform* barRect = RectTransform::Ensure(bar->GetNode());
    barRect->anchorMin = barRect->anchorMax = barRect->pivot = {1, 0};
    barRect->anchoredPosition = {-indicatorInset, at};
    barRect->sizeDelta = {INDICATOR_WIDTH, length};
}

ScrollView* ScrollView::Create(Node* parent, std::string name, Color indicatorColor) {
    Node* node = parent->AddChild(std::move(name));
    RectTransform::Ensure(node);
    // Clear, but a raycast target: a drag or the wheel between the cells reaches it.
    node->AddComponent<Image>()->color = {0, 0, 0, 0};
    node->AddComponent<RectClip>();
    auto* view = node->AddComponent<ScrollView>();
    Node* contentNode = node->AddChild("Content");
    view->content = RectTransform::Ensure(contentNode);
    // Replaces the default 100 by 100, which would make the stretched content 100 wider than the
    // viewport.
    view->content->sizeDelta = {0, 0};
    Node* barNode = node->AddChild("ScrollIndicator");
    RectTransform::Ensure(barNode);
    auto* bar = barNode->AddComponent<Image>();
    bar->color = indicatorColor;
    // Lets a press on the bar reach what lies beneath it.
    bar->raycastTarget = false;
    view->indicator = bar;
    // Runs once content and indicator are set, so the bar is already hidden while there is nothing
    // to scroll.
    view->Apply();
    return view;
}

}  // namespace lantern
