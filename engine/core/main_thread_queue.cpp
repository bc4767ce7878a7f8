#include "engine/core/main_thread_queue.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace lantern {
namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;  // guarded by mutex
    std::function<void()> wake;                  // guarded by mutex
    std::vector<std::function<void()>> running;  // main thread only
    bool isRunning = false;                      // main thread only
};

// Never destroyed: worker threads may still enqueue while static objects are torn down
// at exit, and a destroyed mutex there would be undefined behaviour.
QueueState& State() {
    static QueueState* state = new QueueState;
    return *state;
}

void RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::Exception(std::string("Main-thread action failed: ") + e.what());
    } catch (...) {
        Log::Exception("Main-thread action failed with an unknown exception");
    }
}

}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.pending.push_back(std::move(action));
    if (state.wake) state.wake();
}

bool MainThreadQueue::HasPending() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return !state.pending.empty();
}

void MainThreadQueue::SetWakeHook(std::function<void()> hook) {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.wake = std::move(hook);
}

void MainThreadQueue::RunPending() {
    QueueState& state = State();
    // An action that itself calls RunPending would re-enter the buffer being walked.
    if (state.isRunning) return;
    {
        std::lock_guard lock(state.mutex);
        if (state.pending.empty()) return;
        // Swap rather than copy: both vectors keep their capacity, so a steady frame
        // rate of actions allocates nothing.
        state.pending.swap(state.running);
    }
    state.isRunning = true;
    for (const auto& action : state.running)
        RunGuarded(action);
    state.running.clear();
    state.isRunning = false;
}

void MainThreadQueue::Clear() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.pending.clear();
}

}  // namespace lantern
