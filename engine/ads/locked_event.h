#pragma once
// LockedEvent<Args...>: an Event whose subscribers may be called from another thread.
// Platform SDKs (ads) raise their events on threads of their own while the main thread
// subscribes and unsubscribes, so every access takes one lock, and handlers run under
// it: once Disconnect (or dropping the Connection) returns, the handler is not running
// and never runs again, so its owner may be destroyed right after.  The lock is
// recursive, so a handler may subscribe or disconnect on the thread that calls it.
// Handlers should be short (they usually only queue work for the main thread).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace lantern {

template <class... Args>
class LockedEvent {
public:
    using Handler = std::function<void(Args...)>;

    LockedEvent() : core_(std::make_shared<Core>()) {}
    LockedEvent(const LockedEvent&) = delete;
    LockedEvent& operator=(const LockedEvent&) = delete;

    [[nodiscard]] Connection Subscribe(Handler handler) {
        std::lock_guard lock(core_->mutex);
        uint64_t id = core_->nextId++;
        core_->entries.push_back({id, std::move(handler)});
        return Connection(core_, id);
    }

    // Safe from any thread.
    void Invoke(Args... args) {
        std::shared_ptr<Core> core = core_;
        std::lock_guard lock(core->mutex);
        ++core->dispatchDepth;
        // Subscribers added by a handler wait for the next dispatch.
        std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count && i < core->entries.size(); ++i) {
            if (core->entries[i].id == 0 || !core->entries[i].handler) continue;
            Handler call = core->entries[i].handler;  // the vector may grow meanwhile
            call(args...);
        }
        if (--core->dispatchDepth == 0) core->Compact();
    }

    std::size_t SubscriberCount() const {
        std::lock_guard lock(core_->mutex);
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
        std::recursive_mutex mutex;
        std::vector<Entry> entries;  // guarded by mutex
        uint64_t nextId = 1;
        int dispatchDepth = 0;
        void Disconnect(uint64_t id) override {
            std::lock_guard lock(mutex);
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

}  // namespace lantern
