#pragma once
// Finding a component by type without a dynamic_cast per component.  GetComponent runs
// hundreds of times a frame, and a dynamic_cast walks the class hierarchy comparing type
// names with strcmp (names are not merged across shared objects); in a browser build it
// is slower still.  Instead every type that components are asked for gets a small number
// on first use, and every concrete component class a ComponentKind that remembers, per
// number, whether its components are one: the first question of each pair pays one
// dynamic_cast, every later one reads a byte.
//
// Components are made and looked up on the main thread only, like the rest of the tree.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace lantern {

class Component;

namespace component_kind_detail {
int NextQueryId();
}  // namespace component_kind_detail

// The number of `T` among the types components are looked up by.
template <class T>
int ComponentQueryId() {
    static const int id = component_kind_detail::NextQueryId();
    return id;
}

class ComponentKind {
public:
    // The kind of the components made as exactly `Concrete`.
    template <class Concrete>
    static ComponentKind& Of() {
        static ComponentKind kind;
        return kind;
    }

    // `component` (of this kind) as a `T`, or null when it is none.
    template <class T>
    T* As(Component* component) {
        const auto id = static_cast<std::size_t>(ComponentQueryId<T>());
        Answer answer = id < answers_.size() ? answers_[id] : Answer::Unknown;
        if (answer == Answer::Unknown) answer = Learn(id, dynamic_cast<T*>(component) != nullptr);
        if (answer == Answer::No) return nullptr;
        // A component class is one of its kind: the downcast needs no check.  An interface
        // beside Component (a cross cast) still asks, but only of components known to be one.
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }

private:
    enum class Answer : uint8_t { Unknown, No, Yes };
    Answer Learn(std::size_t id, bool is);

    std::vector<Answer> answers_;
};

}  // namespace lantern
