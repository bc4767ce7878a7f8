#pragma once
// ScenePart<T>: a component of which one copy exists in a scene at a time.
//   class MapManager : public ScenePart<MapManager> { … };
//   MapManager::In(node)  // the copy in the scene `node` belongs to, or null
// The copies are kept by the scene's root node (ScenePartRegistry), so they go with the
// scene and two scenes (two games on two threads, two test cases) never see each other's.
// A node of the persistent root belongs to the scene on screen.  A second copy in one
// scene destroys its node when it wakes, leaving the first in place.
//
// For what lives across scenes (saves, audio) there is SingleInstance; for an optional
// partner behind an interface, Collaborator.
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace lantern {

class ScenePartRegistry : public Component {
public:
    // The registry of the scene `node` belongs to; made on the scene's root when
    // `create` and there is none yet.  Null for a node outside any runtime's scene.
    static ScenePartRegistry* Of(const Node* node, bool create);

    Component* Find(const void* type) const;
    void Set(const void* type, Component* part);
    // Forgets `part` if it is the copy kept for `type`.
    void Forget(const void* type, const Component* part);

private:
    std::unordered_map<const void*, Component*> parts_;
};

template <class T>
class ScenePart : public Component {
public:
    static T* In(const Node* node) {
        const ScenePartRegistry* registry = ScenePartRegistry::Of(node, false);
        return registry ? static_cast<T*>(registry->Find(&TYPE)) : nullptr;
    }

    ~ScenePart() override {
        if (ScenePartRegistry* registry = registry_.Get()) registry->Forget(&TYPE, this);
    }
    bool IsDuplicate() const { return duplicate_; }

protected:
    // Derived classes do their waking up here; it runs only for the copy that stays.
    virtual void AwakeInstance() {}
    virtual void OnDestroyInstance() {}
    // What a duplicate destroys: its whole node by default.
    virtual void DestroyDuplicate() { GetNode()->Destroy(); }

    void Awake() final {
        ScenePartRegistry* registry = ScenePartRegistry::Of(GetNode(), true);
        if (registry) {
            if (Component* live = registry->Find(&TYPE); live && live != this) {
                duplicate_ = true;
                DestroyDuplicate();
                return;
            }
            registry->Set(&TYPE, this);
            registry_ = registry;
        }
        AwakeInstance();
    }
    void OnDestroy() final {
        if (duplicate_) return;
        OnDestroyInstance();
    }

private:
    // One address per part type: the registry's key.
    static constexpr char TYPE = 0;
    Ref<ScenePartRegistry> registry_;
    bool duplicate_ = false;
};

}  // namespace lantern
