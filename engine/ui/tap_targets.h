#pragma once
// What a player could tap right now: every active element that would take a tap — a
// clickable UI element (an interactable button or another click handler) that nothing
// covers at its centre or, failing that, at one of a few points near its edges and
// corners, or a world tap area no UI lies over at its centre — with that point on the
// drawing surface.  For unattended play, which taps the way a player would.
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
