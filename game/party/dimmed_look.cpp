/*
 * Fades a control through the alpha of its CanvasGroup, which covers its children too.
 */
#include "game/party/dimmed_look.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"

namespace lantern {

void SetDimmed(Node* control, bool dimmed) {
    if (!control) return;
    auto* group = control->GetComponent<CanvasGroup>();
    if (!group) {
        // Without a group the control is at full strength already, so none is added.
        if (!dimmed) return;
        group = control->AddComponent<CanvasGroup>();
    }
    group->alpha = dimmed ? DIMMED_ALPHA : 1;
}

bool IsDimmed(const Node* control) {
    const auto* group = control ? control->GetComponent<CanvasGroup>() : nullptr;
    return group && group->alpha < 1;
}

}  // namespace lantern
