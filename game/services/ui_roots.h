#pragma once
// Where panels made at run time hang: the UI root (root canvas) above a node, or the
// first UI root of the screen when a node has none.
namespace lantern {

class Node;

// The root canvas that contains `node` (itself when it is one), or null.
Node* UiRootContaining(const Node* node);
// The first active UI root in draw order, of the active scene or the persistent root.
Node* FirstUiRoot();

}  // namespace lantern
