#include "engine/core/app_lifecycle.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"

namespace lantern {
namespace {

struct Entry {
    int id;
    AppLifecycle::Order order;
    AppLifecycle::Handler handler;
};

// Components register from the thread that runs their game: the main thread, or each
// thread the simulator plays a game on, so the list is locked.  Handlers run on the
// thread that announces (the main thread).
struct Handlers {
    std::mutex mutex;
    std::vector<Entry> entries;
    int nextId = 1;
};

// Never destroyed: a registration kept in a static may withdraw after the statics go.
Handlers& State() {
    static Handlers* handlers = new Handlers;
    return *handlers;
}

// A copy, so a handler that registers or withdraws does not upset the pass.
void RunHandlers(AppLifecycle::Order order, LifecycleMoment moment) {
    std::vector<Entry> entries;
    {
        Handlers& state = State();
        std::lock_guard lock(state.mutex);
        entries = state.entries;
    }
    for (const Entry& entry : entries) {
        if (entry.order == order && entry.handler) entry.handler(moment);
    }
}

}  // namespace

AppLifecycle::Registration& AppLifecycle::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Withdraw();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void AppLifecycle::Registration::Withdraw() {
    if (id_ == 0) return;
    Handlers& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.entries, [id = id_](const Entry& entry) { return entry.id == id; });
    id_ = 0;
}

AppLifecycle::Registration AppLifecycle::Register(Order order, Handler handler) {
    Handlers& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.entries.push_back({id, order, std::move(handler)});
    return Registration(id);
}

void AppLifecycle::Announce(LifecycleMoment moment) {
    // What other threads handed over so far (an ad's reward, which saves) comes first, so
    // the drain covers the work it starts; what the drained threads report comes after.
    MainThreadQueue::RunPending();
    RunHandlers(Order::Save, moment);
    RunHandlers(Order::Drain, moment);
    MainThreadQueue::RunPending();
    RunHandlers(Order::Close, moment);
    // The program goes on; a line says it may now be killed without losing anything.
    if (moment == LifecycleMoment::EnteringBackground)
        Log::Info("In the background: the work in flight is finished");
}

}  // namespace lantern
