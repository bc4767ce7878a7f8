#pragma once
// Finding a component by type without a dynamic_cast per component.  GetComponent runs
// hundreds of times a frame, and a dynamic_cast walks the class hierarchy comparing type
// names with strcmp (names are not merged across shared objects); in a browser build it
// is slower still.  Instead every type that components are asked for gets a small number
// on first use, and every concrete component class a ComponentKind that remembers, per
// number, whether its components are one: the first question of each pair pays one
// dynamic_cast, every later one reads a byte.
//
// Games may run on several threads at once (the simulator plays one per thread), each
// with its own tree but sharing the classes' kinds: an answer is the same whoever finds
// it, so each is kept in an atomic byte that any thread may fill.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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
        if (id >= kRemembered) return dynamic_cast<T*>(component);  // more types than kept
        auto answer = static_cast<Answer>(answers_[id].load(std::memory_order_relaxed));
        if (answer == Answer::Unknown) {
            answer = dynamic_cast<T*>(component) ? Answer::Yes : Answer::No;
            answers_[id].store(static_cast<std::uint8_t>(answer), std::memory_order_relaxed);
        }
        if (answer == Answer::No) return nullptr;
        // A component class is one of its kind: the downcast needs no check.  An interface
        // beside Component (a cross cast) still asks, but only of components known to be one.
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    // How many types asked for are remembered (the program asks for about a hundred).
    static constexpr std::size_t kRemembered = 512;

private:
    enum class Answer : std::uint8_t { Unknown, No, Yes };

    std::array<std::atomic<std::uint8_t>, kRemembered> answers_{};
};

}  // namespace lantern
