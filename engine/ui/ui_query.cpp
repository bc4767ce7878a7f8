/*
 * Walks node trees to find labels and clickable nodes, and turns a node into a screen point.
 * CollectClickables takes the UI roots in draw order and lists each parent before its children, so
 * later entries lie on top. FindClickableShowing depends on that order and searches from the end.
 */
#include "engine/ui/ui_query.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace lantern::ui_query {

namespace {
bool ShowsInside(const Node* node, std::string_view text) {
    std::vector<Label*> labels;
    node->GetComponentsInChildren<Label>(labels);
    for (Label* label : labels) {
        if (label->IsActiveAndEnabled() && label->ShowsText(text)) return true;
    }
    return false;
}

// Collects clickable nodes in draw order (a later entry covers an earlier one).
void CollectClickablesUnder(Node* node, std::vector<Node*>& out) {
    // An inactive node hides everything below it, so its children are not visited either.
    if (!node->ActiveInHierarchy()) return;
    if (IsClickable(node)) out.push_back(node);
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        CollectClickablesUnder(node->Child(i), out);
}
}  // namespace

bool IsClickable(const Node* node) {
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        // The cast asks the component's runtime type for the handler interface, so new kinds of
        // handler count without being listed here. A disabled handler does not end the search;
        // another component on the node may still qualify.
        if (dynamic_cast<IPointerClickHandler*>(c) && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

void CollectClickables(std::vector<Node*>& out) {
    // UI roots in draw order.
    std::vector<Canvas*> roots;
    Canvas::CollectRoots(roots);
    for (Canvas* canvas : roots)
        CollectClickablesUnder(canvas->GetNode(), out);
}

Label* FindLabelShowing(std::string_view text) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    std::vector<Label*> labels;
    runtime->SceneRoot()->GetComponentsInChildren<Label>(labels);
    runtime->PersistentRoot()->GetComponentsInChildren<Label>(labels);
    for (Label* label : labels) {
        if (label->IsActiveAndEnabled() && label->ShowsText(text)) return label;
    }
    return nullptr;
}

Node* FindClickableShowing(std::string_view text) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    std::vector<Node*> clickables;
    CollectClickables(clickables);  // the last match is the top-most
    // A button inside a clickable panel comes after the panel, so its text finds the button
    // although the panel contains the same label. The test runs before the decrement, so the
    // unsigned index stops at 0 without wrapping, and an empty list skips the loop.
    for (std::size_t i = clickables.size(); i-- > 0;) {
        if (ShowsInside(clickables[i], text)) return clickables[i];
    }
    return nullptr;
}

bool ScreenCenterOf(const Node* node, Vec2& out) {
    if (!node) return false;
    if (auto* rect = node->GetComponent<RectTransform>()) {
        Canvas* canvas = rect->RootCanvas();
        Vec2 center = rect->CanvasCenter();
        // With no root canvas there is nothing to convert by, and the centre is given as it is.
        out = canvas ? canvas->CanvasToScreen(center) : center;
        return true;
    }
    auto* area = node->GetComponent<BoxTapArea>();
    OrthoCamera* camera = OrthoCamera::Main();
    // A world area has a screen point only through the main camera; without one the result is
    // false and `out` stays untouched.
    if (area && camera) {
        out = camera->WorldToScreen(area->WorldCenter());
        return true;
    }
    return false;
}

}  // namespace lantern::ui_query
