/*
 * Keeps the node tree: ownership runs down through lists of unique_ptr, and parent_ is a plain
 * pointer back up. Each node caches whether it is active in the hierarchy; SetActive and SetParent
 * push a change down through RefreshActivation, which runs component hooks only where the cached
 * value flips. Destroy marks a node and queues it with the current runtime, if there is one.
 * RunTeardown runs the final hooks over the subtree but frees nothing itself.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace lantern {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so a component's destructor still sees its node.
    children_.clear();
    components_.clear();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to hold it back, so it counts as standing under an active one.
    RefreshActivation(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActivation(bool parentActive) {
    bool nowActive = activeSelf_ && parentActive && !destroyPending_;
    // An unchanged result ends the walk here: a child's value depends only on its own flags and
    // this one.
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    // Components are told in their order, then the children in sibling order.  A hook
    // may add components or children, so walk by index and re-read the size.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            c->RunAwakeAndEnable();
        } else {
            c->RunDisable();
        }
        // The nested call has already taken the components and children to the newer state; going
        // on would give the rest the stale one.
        if (activeInHierarchy_ != nowActive) return;  // a hook flipped us back
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Passes the member, not nowActive: a child's hook may flip this node during the loop, and
        // later children must get the current value.
        children_[i]->RefreshActivation(activeInHierarchy_);
    }
}

Node* Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    Node* raw = child.get();
    raw->parent_ = this;
    // Copied directly, without RefreshActivation, since a new node has no components to tell.
    raw->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return raw;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Ownership is taken out before the erase, which would otherwise destroy the node along with
    // its slot.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

namespace {

// A refused move is a bug in the caller, and the tree it leaves is not the one the caller
// meant to build, so it is logged as an error naming both nodes.
void RefuseMove(const Node& node, const Node* newParent, std::string_view why) {
    std::string line = "Node \"" + node.Path() + "\" cannot move under ";
    line += newParent ? "\"" + newParent->Path() + "\"" : std::string("no parent");
    line += ": ";
    line += why;
    line += "; it stays where it is";
    Log::Error(line);
}

}  // namespace

void Node::SetParent(Node* newParent, int index) {
    if (newParent && newParent == parent_) {
        SetSiblingIndex(index);
        return;
    }
    if (!newParent) {
        RefuseMove(*this, newParent, "every node lives under a scene root");
        return;
    }
    if (newParent == this) {
        RefuseMove(*this, newParent, "a node cannot be its own parent");
        return;
    }
    // Climbs from the new parent towards the root. With A over B over C, moving A under C visits
    // B, then A itself, and is refused.
    for (Node* n = newParent->parent_; n; n = n->parent_) {
        if (n == this) {
            RefuseMove(*this, newParent,
                       "the new parent is inside the node's own subtree, which would make a cycle");
            return;
        }
    }
    if (!parent_) {
        RefuseMove(*this, newParent,
                   "it is a root (the runtime owns the scene roots) or was made outside the tree");
        return;
    }
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) return;
    auto& siblings = newParent->children_;
    // A negative or too large index means last: with 3 siblings, both -1 and 7 give 3.
    std::size_t at = index < 0 ? siblings.size() : std::min<std::size_t>(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    parent_ = newParent;
    RefreshActivation(newParent->activeInHierarchy_);
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = SiblingIndex();
    int last = static_cast<int>(siblings.size()) - 1;
    int to = index < 0 || index > last ? last : index;
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The target counts positions after the removal: moving A from 0 to 2 in A B C leaves B C,
    // then gives B C A.
    siblings.insert(siblings.begin() + to, std::move(self));
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& child : children_) {
        if (!child->destroyPending_ && child->name_ == name) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/A//B" finds the same node as "A/B", and an empty path
        // gives this node.
        if (!part.empty()) node = node->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // The scene root stays out of the chain; called on a root, the chain is empty and the root's
    // own name is returned.
    for (const Node* n = this; n && n->parent_; n = n->parent_)
        chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path.empty() ? name_ : path;
}

Node* Node::SceneRoot() const {
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return const_cast<Node*>(n);
}

Vec3 Node::WorldPosition() const {
    if (!parent_) return localPosition;
    Vec3 parentPos = parent_->WorldPosition();
    Vec3 parentScale = parent_->WorldScale();
    float radians = parent_->localRotation * 3.14159265358979f / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    // Scaling comes before the turn: an offset of (1, 0) under a parent scaled by 2 and turned 90
    // degrees becomes (2, 0), then about (0, 2).
    float x = localPosition.x * parentScale.x, y = localPosition.y * parentScale.y;
    return {parentPos.x + x * c - y * s, parentPos.y + x * s + y * c,
            parentPos.z + localPosition.z * parentScale.z};
}

Vec3 Node::WorldScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->WorldScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void Node::AttachComponent(std::unique_ptr<Component> component, ComponentKind& kind) {
    Component* raw = component.get();
    raw->node_ = this;
    raw->kind_ = &kind;
    components_.push_back(std::move(component));
    // Runs last, once the component is linked and stored, because a hook may call GetComponent,
    // which needs node_ and kind_.
    if (activeInHierarchy_ && !destroyPending_) raw->RunAwakeAndEnable();
}

void Node::Destroy() {
    if (destroyPending_) return;
    if (auto* runtime = Runtime::Current()) runtime->QueueDestroy(this);
    // From here FindChild passes the node over and a second Destroy does nothing, though it still
    // sits in its parent's list.
    destroyPending_ = true;
}

void Node::RunTeardown() {
    if (tornDown_) return;
    // Both flags are set before the hooks run: a hook that leads back here cannot run them twice,
    // and RefreshActivation can no longer switch the node on.
    tornDown_ = true;
    destroyPending_ = true;
    // Disable and destroy hooks for the whole subtree: this node's components, then
    // the children.  Hooks may create or destroy other objects, so walk by index.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->RunTeardown();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RunTeardown();
    // Cleared after the hooks, so that teardown itself does not make the node look inactive to
    // them.
    activeInHierarchy_ = false;
}

}  // namespace lantern
