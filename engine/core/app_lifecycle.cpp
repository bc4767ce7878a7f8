#include "engine/core/app_lifecycle.h"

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

// One list for each thread that runs a game, as each has its own frame state (the
// program's main thread; each player thread of lantern-sim): a moment announced in one
// game drains that game's saves only, and no list is ever touched by two threads.  Made
// on first use and freed when its last handler withdraws, so a thread that ends with its
// game leaves nothing behind; never destroyed otherwise, since a registration kept in a
// static may withdraw after the thread's other locals are gone.
struct Handlers {
    std::vector<Entry> entries;
    int nextId = 1;
};
thread_local Handlers* handlers = nullptr;

Handlers& State() {
    if (!handlers) handlers = new Handlers;
    return *handlers;
}

// A copy, so a handler that registers or withdraws does not upset the pass.
void RunHandlers(AppLifecycle::Order order, LifecycleMoment moment) {
    if (!handlers) return;
    const std::vector<Entry> entries = handlers->entries;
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
    std::erase_if(State().entries, [id = id_](const Entry& entry) { return entry.id == id; });
    id_ = 0;
    // No registration of this thread holds an id any more: the next list starts afresh.
    if (handlers->entries.empty()) {
        delete handlers;
        handlers = nullptr;
    }
}

AppLifecycle::Registration AppLifecycle::Register(Order order, Handler handler) {
    Handlers& state = State();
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
