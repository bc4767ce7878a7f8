/*
 * Walks the node tree to find the UI root or a named node, and to count or destroy children,
 * allowing for nodes whose destruction is still pending.
 */
#include "game/party/ui_lookup.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace lantern {

Node* FindMainUiRoot(const Node* from) {
    Node* root = nullptr;
    for (const Node* n = from; n; n = n->Parent()) {
        // The walk goes on to the top, so with nested canvases the outermost one wins.
        if (auto* canvas = n->GetComponent<Canvas>()) root = canvas->GetNode();
    }
    if (root) return root;
    if (Runtime* runtime = Runtime::Current()) {
        if (Node* named = FindDescendant(runtime->SceneRoot(), "MainCanvas")) return named;
    }
    return nullptr;
}

Node* FindDescendant(const Node* root, std::string_view name) {
    if (!root) return nullptr;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        Node* child = root->Child(i);
        // A node stays in the tree until its destruction is carried out; skipping it and its
        // subtree keeps an outdated copy from being found.
        if (child->IsDestroyPending()) continue;
        if (child->Name() == name) return child;
        if (Node* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

int LiveChildCount(const Node* parent) {
    int count = 0;
    for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i)
        count += !parent->Child(i)->IsDestroyPending();
    return count;
}

void DestroyChildren(Node* parent) {
    // A null parent ends the loop at once.
    for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i)
        parent->Child(i)->Destroy();
}

}  // namespace lantern
