#pragma once
// SessionPartners: the partners of one game session, one slot per interface.  The parts
// a game scene builds (the belongings managers, the map and unlock managers, the event
// panel and its augment area, the endings …) answer the story through narrow
// interfaces; each sets the slot of its interface in its own session's table when it
// wakes, and the registration it keeps clears the slot again when it goes.  The story's
// parts hold their session and ask its table, so two sessions on one thread (two test
// cases, the simulator's games) never find each other's partners.
//
//   class ToolSpawner : public ScenePart<ToolSpawner>, public ToolQueries {
//       void AwakeInstance() override { toolQueries_ = RegisterInSession<ToolQueries>(GetNode(),
//       this); } SessionPartners::Registration<ToolQueries> toolQueries_;
//   };
//   if (auto* tools = session.Partners().Get<ToolQueries>()) tools->HasTool(id);
//
// Every caller tests for presence: a missing partner makes the step that needs it do
// nothing.  The newest registration of an interface wins, and withdrawing it brings
// back none (one implementer per interface lives in a scene).  A registration may
// outlive its table (the scene's parts go in any order): it then withdraws nothing.
//
// What lives across scenes (saves, audio, ads, videos) stays with Collaborator.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace lantern {

class SessionPartners {
    using Slots = std::vector<void*>;

public:
    template <class Interface>
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept
            : slots_(std::move(other.slots_)), target_(std::exchange(other.target_, nullptr)) {}
        Registration& operator=(Registration&& other) noexcept {
            if (this != &other) {
                Withdraw();
                slots_ = std::move(other.slots_);
                target_ = std::exchange(other.target_, nullptr);
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Withdraw(); }

        void Withdraw() {
            if (auto slots = slots_.lock(); slots && target_) {
                void*& slot = (*slots)[IndexOf<Interface>()];
                if (slot == target_) slot = nullptr;
            }
            slots_.reset();
            target_ = nullptr;
        }

    private:
        friend class SessionPartners;
        Registration(std::weak_ptr<Slots> slots, Interface* target)
            : slots_(std::move(slots)), target_(target) {}
        std::weak_ptr<Slots> slots_;
        Interface* target_ = nullptr;
    };

    SessionPartners() : slots_(std::make_shared<Slots>()) {}
    SessionPartners(const SessionPartners&) = delete;
    SessionPartners& operator=(const SessionPartners&) = delete;

    // Null registers nothing.
    template <class Interface>
    [[nodiscard]] Registration<Interface> Register(Interface* implementation) {
        if (!implementation) return {};
        SlotOf<Interface>() = implementation;
        return Registration<Interface>(slots_, implementation);
    }

    template <class Interface>
    Interface* Get() const {
        const std::size_t index = IndexOf<Interface>();
        return index < slots_->size() ? static_cast<Interface*>((*slots_)[index]) : nullptr;
    }

private:
    // One index per interface, the same in every table and on every thread.
    static std::size_t NextIndex() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class Interface>
    static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }
    template <class Interface>
    void*& SlotOf() {
        const std::size_t index = IndexOf<Interface>();
        if (index >= slots_->size()) slots_->resize(index + 1, nullptr);
        return (*slots_)[index];
    }

    std::shared_ptr<Slots> slots_;
};

}  // namespace lantern
