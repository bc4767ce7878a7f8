#pragma once
// What a player could tap right now: every active element that would take a tap at its
// centre — a clickable UI element (an interactable button or another click handler)
// that nothing covers there, or a world tap area no UI lies over — with that point on
// the drawing surface.  For unattended play, which taps the way a player would.
#include <vector>

#include "engine/core/math.h"

namespace lantern {

class Node;

struct TapTarget {
    Node* node = nullptr;
    Vec2 at;  // drawing-surface coordinates
};

// In draw order: the UI roots' elements, then the world's tap areas.
std::vector<TapTarget> TapTargetsNow();

}  // namespace lantern
