#include "engine/ui/tap_targets.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"

namespace lantern {

namespace {
bool OnSurface(Vec2 at) {
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(Screen::SurfaceWidth()) &&
           at.y < static_cast<float>(Screen::SurfaceHeight());
}

// A button that would ignore the click is no target; other click handlers always act.
bool TakesClicks(const Node* node) {
    const auto* button = node->GetComponent<Button>();
    return !button || button->IsInteractable();
}

// The node whose click handler a tap caught by `hit` reaches: the nearest clickable node
// at or above it, as the router looks for it.
const Node* ClickReceiver(const Node* hit) {
    for (const Node* n = hit; n; n = n->Parent()) {
        if (ui_query::IsClickable(n)) return n;
    }
    return nullptr;
}

// Where in its rect an element is tried when its centre is covered, as fractions of its
// width and height: a backdrop that closes a panel lies under the panel's sheet at its
// centre and takes a tap only around it.
constexpr Vec2 OFF_CENTRE_POINTS[] = {{0.5f, 0.05f},  {0.5f, 0.95f},  {0.05f, 0.5f},
                                      {0.95f, 0.5f},  {0.05f, 0.05f}, {0.95f, 0.05f},
                                      {0.05f, 0.95f}, {0.95f, 0.95f}};

bool ReachesNode(const Node* node, Vec2 at) {
    if (!OnSurface(at)) return false;
    Node* hit = PointerRouter::RaycastUI(at);
    return hit && ClickReceiver(hit) == node;
}

// The first point of a UI element, its centre first, where a tap would reach it.
bool TapPointOf(const Node* node, Vec2& out) {
    Vec2 centre;
    if (!ui_query::ScreenCenterOf(node, centre)) return false;
    if (ReachesNode(node, centre)) {
        out = centre;
        return true;
    }
    const auto* rect = node->GetComponent<RectTransform>();
    if (!rect) return false;
    const Canvas* canvas = rect->RootCanvas();
    const Rect bounds = rect->CanvasRect();
    for (Vec2 fraction : OFF_CENTRE_POINTS) {
        Vec2 at{bounds.x + bounds.width * fraction.x, bounds.y + bounds.height * fraction.y};
        if (canvas) at = canvas->CanvasToScreen(at);
        if (ReachesNode(node, at)) {
            out = at;
            return true;
        }
    }
    return false;
}

void AddWorldTapAreas(Node* root, std::vector<TapTarget>& out) {
    OrthoCamera* camera = OrthoCamera::Main();
    if (!root || !camera) return;
    std::vector<BoxTapArea*> areas;
    root->GetComponentsInChildren<BoxTapArea>(areas);
    for (BoxTapArea* area : areas) {
        if (!area->IsActiveAndEnabled()) continue;
        Vec2 at = camera->WorldToScreen(area->WorldCenter());
        if (OnSurface(at) && PointerRouter::HitTest(at).tapArea == area)
            out.push_back({area->GetNode(), at});
    }
}
}  // namespace

std::vector<TapTarget> TapTargetsNow() {
    std::vector<TapTarget> targets;
    std::vector<Node*> clickables;
    ui_query::CollectClickables(clickables);
    for (Node* node : clickables) {
        Vec2 at;
        if (TakesClicks(node) && TapPointOf(node, at)) targets.push_back({node, at});
    }
    if (Runtime* runtime = Runtime::Current()) {
        AddWorldTapAreas(runtime->SceneRoot(), targets);
        AddWorldTapAreas(runtime->PersistentRoot(), targets);
    }
    return targets;
}

}  // namespace lantern
