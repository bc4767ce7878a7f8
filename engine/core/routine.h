#pragma once
// Routines: timed jobs written as C++20 coroutines and owned by a component.
//
//   Routine Blink(Image* image) {
//       for (int i = 0; i < 3; ++i) {
//           image->SetAlpha(0);
//           co_await Seconds(0.2f);
//           image->SetAlpha(1);
//           co_await NextFrame();
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink(image));
//
// A routine may await another routine (it runs as a part of the caller), a wait
// (NextFrame, Seconds, Unscaled, Until) or an asynchronous operation (Async<T>).
// Stopping a routine, or deactivating or destroying its owner, destroys the
// coroutine frame: the rest of its body never runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace lantern {

struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

// ---- What a routine can wait for.
enum class WaitKind { None, NextFrame, Scaled, Unscaled, Predicate };

struct RoutineTask {
    uint64_t id = 0;
    ObjectId owner;
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost running coroutine
    WaitKind wait = WaitKind::None;
    uint64_t suspendFrame = 0;
    double wakeTime = 0;
    std::function<bool()> predicate;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

namespace routine_detail {
// Records the wait on the task of the awaiting coroutine.
void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate);
}  // namespace routine_detail

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        routine_detail::Suspend(h, kind, seconds, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, nullptr};
}
// Resumes on the first frame at which `seconds` of game time have passed.
inline WaitAwaiter Seconds(double seconds) {
    return {WaitKind::Scaled, seconds, nullptr};
}
// Like Seconds, in wall time that ignores the time scale.
inline WaitAwaiter Unscaled(double seconds) {
    return {WaitKind::Unscaled, seconds, nullptr};
}
// Resumes on the first later frame at which `predicate` holds.
inline WaitAwaiter Until(std::function<bool()> predicate) {
    return {WaitKind::Predicate, 0, std::move(predicate)};
}

// An operation that completes later, on the main thread, with a result.
template <class T>
class Async {
public:
    Async() : state_(std::make_shared<State>()) {}
    void Complete(T value) {
        state_->value = std::move(value);
        state_->done = true;
    }
    bool Done() const { return state_->done; }
    const std::optional<T>& Result() const { return state_->value; }

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(Routine::Handle h) const {
        auto state = state_;
        routine_detail::Suspend(h, WaitKind::Predicate, 0, [state] { return state->done; });
    }
    T await_resume() const { return *state_->value; }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

// A handle to a started routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace lantern
