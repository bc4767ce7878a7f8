#pragma once
// Component: behaviour attached to a node.  Hooks run in a fixed order:
//   Awake      once, when the node is first active in the hierarchy (at creation if it is)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update
//   Update     every frame while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, at the end of the frame in which it (or its node) was destroyed,
//              only if it ever woke
#include "engine/core/component_kind.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace lantern {

class Node;

class Component : public Object {
public:
    ~Component() override = default;

    Node* GetNode() const { return node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its node is active in the hierarchy, and not yet destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyPending() const { return destroyPending_; }

    // Destroys this component at the end of the frame.
    void Destroy();

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // Deactivating or destroying the owner ends it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Runtime;

    void RunAwakeAndEnable();  // when the node becomes active in the hierarchy
    void RunDisable();         // when the node stops being active in the hierarchy
    void RunTeardown();        // end-of-frame destruction

    Node* node_ = nullptr;
    ComponentKind* kind_ = nullptr;  // set when attached: what its class is
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool tornDown_ = false;
};

}  // namespace lantern

// Component::GetComponent is defined in node.h, which needs Component whole.
#include "engine/core/node.h"
