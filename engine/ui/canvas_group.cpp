/*
 * Folds the canvas groups from a node upwards into one value. The three queries share one walk and
 * differ in their visitor, which ends the climb by returning false. Where no enabled group is met,
 * the starting value stands: alpha 1, flags true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/node.h"

namespace lantern {

namespace {
// Calls `visit` for every enabled group from `node` up, until one ignores its parents.
template <class Visit>
void ForEachGroup(const Node* node, Visit visit) {
    for (const Node* n = node; n; n = n->Parent()) {
        auto* group = n->GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, so its ignoreParentGroups does not stop the climb
        // either.
        if (!group || !group->Enabled()) continue;
        if (!visit(*group)) return;
        if (group->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const Node* node) {
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    bool blocks = true;
    // The assignment is also the return value, so the first false ends the walk.
    ForEachGroup(node, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    bool interactable = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { return interactable = g.interactable; });
    return interactable;
}

}  // namespace lantern
