#pragma once
// Finding the nodes the party's panels hang on and the named parts of a template.
#include <string_view>

namespace lantern {

class Node;

// The main UI root for panels that cover the screen: the UI root (root canvas) that
// contains `from`, else the node named "MainCanvas" in the active scene, else null.
Node* FindMainUiRoot(const Node* from);

// The first node named `name` below `root` (depth first, `root` excluded), or null.
Node* FindDescendant(const Node* root, std::string_view name);

// Children not waiting to be destroyed; for counting cells in a rebuilt list.
int LiveChildCount(const Node* parent);

// Destroys every child of `parent` (at the end of the frame).
void DestroyChildren(Node* parent);

}  // namespace lantern
