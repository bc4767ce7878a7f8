#pragma once
// Finding UI by what it shows, for scripted runs and tests: the labels a player would
// read and the clickable elements they would tap.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lantern {

class Label;
class Node;

namespace ui_query {

// An active label whose visible characters contain `text`, or null.
Label* FindLabelShowing(std::string_view text);
// The top-most active clickable element (a button, or any pointer-click handler) whose
// own label, or a label inside it, shows `text`; null when none does.
Node* FindClickableShowing(std::string_view text);
// Whether a pointer click would be handled on this node itself (an enabled button or
// other click handler), and every active such node under the UI roots, in draw order
// (a later entry covers an earlier one).
bool IsClickable(const Node* node);
void CollectClickables(std::vector<Node*>& out);
// The screen point at the centre of a node: of its UI rect, or of its world tap area
// through the main camera.  False when the node has neither.
bool ScreenCenterOf(const Node* node, Vec2& out);

}  // namespace ui_query
}  // namespace lantern
