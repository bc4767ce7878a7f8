#pragma once
// CanvasGroup: alpha, pointer blocking and interactability for a whole subtree.
// The values of nested groups multiply (alpha) or must all hold (the flags), up to a
// group that ignores its parents.
#include "engine/core/component.h"

namespace lantern {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;  // false lets the pointer pass through the subtree
    bool interactable = true;    // false disables the buttons, sliders and fields below
    bool ignoreParentGroups = false;

    // The combined values the groups on `node` and above give it.
    static float AlphaAt(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);
    static bool InteractableAt(const Node* node);
};

}  // namespace lantern
