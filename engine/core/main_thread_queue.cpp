#include "engine/core/main_thread_queue.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace lantern {

struct MainThreadQueue::State {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;  // guarded by mutex
    std::function<void()> wake;                  // guarded by mutex
    std::vector<std::function<void()>> running;  // the draining thread only
    bool isRunning = false;                      // the draining thread only
};

namespace {

// Never destroyed: worker threads may still enqueue while static objects are torn down
// at exit, and a destroyed mutex there would be undefined behaviour.
const std::shared_ptr<MainThreadQueue::State>& MainQueue() {
    static auto* state =
        new std::shared_ptr<MainThreadQueue::State>(std::make_shared<MainThreadQueue::State>());
    return *state;
}

// The ThreadQueue of this thread, if one lives.
thread_local std::shared_ptr<MainThreadQueue::State> ownQueue;

MainThreadQueue::State& ThisThreadsQueue() {
    return ownQueue ? *ownQueue : *MainQueue();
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

void Push(MainThreadQueue::State& state, std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(state.mutex);
    state.pending.push_back(std::move(action));
    if (state.wake) state.wake();
}

}  // namespace

bool MainThreadQueue::HasPending() {
    State& state = ThisThreadsQueue();
    std::lock_guard lock(state.mutex);
    return !state.pending.empty();
}

void MainThreadQueue::SetWakeHook(std::function<void()> hook) {
    State& state = ThisThreadsQueue();
    std::lock_guard lock(state.mutex);
    state.wake = std::move(hook);
}

MainThreadQueue::ThreadQueue::ThreadQueue()
    : previous_(std::exchange(ownQueue, std::make_shared<State>())) {}

MainThreadQueue::ThreadQueue::~ThreadQueue() {
    ownQueue = std::move(previous_);
}

MainThreadQueue::Target MainThreadQueue::Current() {
    return Target(ownQueue ? ownQueue : MainQueue());
}

void MainThreadQueue::Enqueue(std::function<void()> action) {
    Push(ThisThreadsQueue(), std::move(action));
}

void MainThreadQueue::Enqueue(const Target& target, std::function<void()> action) {
    Push(target.state_ ? *target.state_ : *MainQueue(), std::move(action));
}

void MainThreadQueue::RunPending() {
    State& state = ThisThreadsQueue();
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
    State& state = ThisThreadsQueue();
    std::lock_guard lock(state.mutex);
    state.pending.clear();
}

}  // namespace lantern
