#pragma once
// Callbacks of two kinds.
//   Slot<void(Args...)>: one handler; assigning replaces the previous one.
//   Event<Args...>: many subscribers; Subscribe returns a Connection that
//   disconnects when it is dropped, so a component holding its connections as
//   members unsubscribes by being destroyed.  Subscribing or unsubscribing while
//   the event dispatches is safe: new subscribers wait for the next dispatch,
//   removed ones are not called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lantern {

namespace signal_detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Disconnect(uint64_t id) = 0;
};
}  // namespace signal_detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<signal_detail::EventCore> core, uint64_t id)
        : core_(std::move(core)), id_(id) {}
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto core = core_.lock()) core->Disconnect(id_);
        core_.reset();
        id_ = 0;
    }
    bool Connected() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<signal_detail::EventCore> core_;
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Handler handler) {
        uint64_t id = core_->nextId++;
        core_->entries.push_back({id, std::move(handler)});
        return Connection(core_, id);
    }

    void Invoke(Args... args) {
        // Keep the core alive even if a handler destroys the owner of this event.
        std::shared_ptr<Core> core = core_;
        ++core->dispatchDepth;
        // Only the subscribers present when the dispatch started are called.
        std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count && i < core->entries.size(); ++i) {
            if (core->entries[i].id == 0) continue;
            Handler& handler = core->entries[i].handler;
            if (handler) {
                // A handler may add subscribers (growing the vector), so call a copy.
                Handler call = handler;
                call(args...);
            }
        }
        if (--core->dispatchDepth == 0) core->Compact();
    }

    void Clear() {
        for (auto& entry : core_->entries)
            entry.id = 0;
        if (core_->dispatchDepth == 0) core_->Compact();
    }
    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& entry : core_->entries)
            n += entry.id != 0;
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    struct Core : signal_detail::EventCore {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
        int dispatchDepth = 0;
        void Disconnect(uint64_t id) override {
            for (auto& entry : entries) {
                if (entry.id == id) entry.id = 0;
            }
            if (dispatchDepth == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
        }
    };
    std::shared_ptr<Core> core_;
};

template <class Signature>
class Slot;

template <class R, class... Args>
class Slot<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    Slot& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    Slot& operator=(std::nullptr_t) {
        handler_ = nullptr;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Calls the handler when one is set; a slot without one does nothing.
    void Invoke(Args... args) const {
        if (handler_) {
            Handler call = handler_;  // the handler may reassign the slot
            call(args...);
        }
    }

private:
    Handler handler_;
};

}  // namespace lantern
