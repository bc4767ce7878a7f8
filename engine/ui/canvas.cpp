#include "engine/ui/canvas.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace lantern {

bool Canvas::IsRoot() const {
    for (Node* n = GetNode() ? GetNode()->Parent() : nullptr; n; n = n->Parent()) {
        if (n->GetComponent<Canvas>()) return false;
    }
    return true;
}

float Canvas::ScaleFactor() const {
    // The scaler speaks screen pixels (the window's); the drawing surface may be larger.
    auto* scaler = GetComponent<CanvasScaler>();
    const float perScreenPixel = scaler ? scaler->ScaleFactorFor(Screen::Size()) : 1.0f;
    return perScreenPixel * Screen::SurfaceScale();
}

Vec2 Canvas::Size() const {
    return Screen::SurfaceSize() * (1.0f / ScaleFactor());
}

namespace {
void CollectFrom(Node* node, std::vector<Canvas*>& out) {
    if (!node->ActiveInHierarchy()) return;
    if (auto* canvas = node->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        return;  // canvases below belong to this one
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        CollectFrom(node->Child(i), out);
}
}  // namespace

void Canvas::CollectRoots(std::vector<Canvas*>& out) {
    out.clear();
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    CollectFrom(runtime->SceneRoot(), out);
    CollectFrom(runtime->PersistentRoot(), out);
    // An insertion sort: stable, and unlike std::stable_sort it needs no buffer, so
    // the renderer calling this every frame allocates nothing.  There are few roots.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
    }
}

}  // namespace lantern
