#pragma once
// Node: an object in the scene hierarchy.  It owns its children and components;
// sibling order is draw order.  Destruction is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace lantern {

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // ---- Identity and activation
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    // ---- Hierarchy
    Node* Parent() const { return parent_; }
    // Creates a child at the end of the sibling list.
    Node* AddChild(std::string name);
    // Moves this node (and its subtree) under `newParent` at `index` (-1: last).
    void SetParent(Node* newParent, int index = -1);
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // First direct child with this name (destroyed ones skipped), or null.
    Node* FindChild(std::string_view name) const;
    // Relative path such as "EventPanel/Options"; inactive nodes are found too.
    Node* Find(std::string_view path) const;
    // "Root/Child/Grandchild" path from the topmost node below the scene root.
    std::string Path() const;
    // The scene root this node belongs to (itself for a root).
    Node* SceneRoot() const;

    // ---- Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned), ComponentKind::Of<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (!c || c->destroyPending_) continue;  // gone, or being freed with its node
            if (T* t = c->kind_->template As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (!c || c->destroyPending_) continue;  // gone, or being freed with its node
            if (T* t = c->kind_->template As<T>(c.get())) out.push_back(t);
        }
    }
    // Depth-first in sibling order, this node first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (auto& child : children_)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t i) const {
        return i < components_.size() ? components_[i].get() : nullptr;
    }

    // ---- Transform (world objects; UI nodes also carry a rect component)
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees, counter-clockwise
    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;

    // Destroys the node and its subtree at the end of the frame.
    void Destroy();

private:
    friend class Component;
    friend class Runtime;

    void AttachComponent(std::unique_ptr<Component> component, ComponentKind& kind);
    void RefreshActivation(bool parentActive);
    void RunTeardown();
    std::unique_ptr<Node> DetachFromParent();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool tornDown_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace lantern
