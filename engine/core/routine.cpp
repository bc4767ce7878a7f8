/*
 * Passes control between nested routines and records what a suspended one waits for. Awaiting a
 * Routine hands the task down to the inner frame and jumps into it; the inner frame's final
 * suspend jumps back out. A wait writes its kind, frame and wake time to the shared RoutineTask,
 * which the runtime polls each frame.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace lantern {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    // Without a continuation this is the root: Runtime::Resume sees the flag and destroys the
    // frame.
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // No exception may cross a frame: log it and let the routine end here.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Exception("Routine failed with an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    RoutineTask* task = outer.promise().task;
    // Set before the inner body runs, because its own waits are recorded through this pointer.
    handle_.promise().task = task;
    handle_.promise().continuation = outer;
    if (task) task->current = handle_;
    return handle_;  // start the inner routine at once
}

namespace routine_detail {

void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate) {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->current = h;
    task->wait = kind;
    task->suspendFrame = Time::FrameCount();
    task->predicate = std::move(predicate);
    if (kind == WaitKind::Scaled) task->wakeTime = Time::Now() + seconds;
    if (kind == WaitKind::Unscaled) task->wakeTime = Time::UnscaledNow() + seconds;
}

}  // namespace routine_detail
}  // namespace lantern
