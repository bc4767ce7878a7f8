/*
 * Finds the registry on the topmost node above a given node and keeps one component pointer per
 * type key there. The pointers are not owned, so a part has to be forgotten before it dies.
 */
#include "engine/core/scene_part.h"

#include "engine/core/runtime.h"

namespace lantern {

ScenePartRegistry* ScenePartRegistry::Of(const Node* node, bool create) {
    if (!node) return nullptr;
    while (node->Parent())
        node = node->Parent();
    Node* root = const_cast<Node*>(node);
    // The persistent UI acts on the scene on screen.
    if (const Runtime* runtime = Runtime::Current(); runtime && root == runtime->PersistentRoot())
        root = runtime->SceneRoot();
    if (!root) return nullptr;
    auto* registry = root->GetComponent<ScenePartRegistry>();
    if (!registry && create) registry = root->AddComponent<ScenePartRegistry>();
    return registry;
}

Component* ScenePartRegistry::Find(const void* type) const {
    const auto it = parts_.find(type);
    return it == parts_.end() ? nullptr : it->second;
}

// Overwrites without checking; callers use Find first to detect a duplicate.
void ScenePartRegistry::Set(const void* type, Component* part) {
    parts_[type] = part;
}

void ScenePartRegistry::Forget(const void* type, const Component* part) {
    const auto it = parts_.find(type);
    // The comparison keeps a part from removing another that has taken its key.
    if (it != parts_.end() && it->second == part) parts_.erase(it);
}

}  // namespace lantern
