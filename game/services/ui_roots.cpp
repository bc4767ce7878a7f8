/*
 * Finds the node to hang panels from, by climbing the parent chain from a given node or by taking
 * the front of the collected root canvases.
 */
#include "game/services/ui_roots.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace lantern {

Node* UiRootContaining(const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        if (auto* canvas = n->GetComponent<Canvas>(); canvas && canvas->IsRoot())
            return canvas->GetNode();
    }
    return nullptr;
}

Node* FirstUiRoot() {
    std::vector<Canvas*> roots;
    Canvas::CollectRoots(roots);
    return roots.empty() ? nullptr : roots.front()->GetNode();
}

}  // namespace lantern
