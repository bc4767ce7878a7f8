#pragma once
// Queues of actions for the threads that run frames.  Any thread may enqueue; the frame
// loop runs everything queued so far at the start of each frame's update.  This is how
// work from other threads (ad SDK callbacks, file reads) reaches the scene tree safely.
//
// The process's main thread drains the main queue.  A thread that runs a game of its own
// (the simulator plays one per thread) holds a ThreadQueue while it does, and its frames
// drain that one.  Work handed to a worker thread keeps the Target of the thread that
// asked for it (Current()) and reports there.
#include <functional>
#include <memory>

namespace lantern {

class MainThreadQueue {
public:
    struct State;  // one queue; defined where it is drained

    // A queue to post to later, from any thread.
    class Target {
    public:
        Target() = default;

    private:
        friend class MainThreadQueue;
        explicit Target(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    // This thread's own queue while it lives.
    class ThreadQueue {
    public:
        ThreadQueue();
        ~ThreadQueue();
        ThreadQueue(const ThreadQueue&) = delete;
        ThreadQueue& operator=(const ThreadQueue&) = delete;

    private:
        std::shared_ptr<State> previous_;
    };

    // The queue this thread's frames drain (the main queue, unless a ThreadQueue lives).
    static Target Current();

    // Adds an action to this thread's queue; safe from any thread (a worker thread with
    // no queue of its own reaches the main queue).  An empty action is ignored.
    static void Enqueue(std::function<void()> action);
    // Adds an action to a queue taken earlier with Current().
    static void Enqueue(const Target& target, std::function<void()> action);

    // Runs, in order, every action queued on this thread's queue before this call.
    // Actions queued while it runs wait for the next call.  An action that throws is
    // logged and the rest still run.  A call from inside an action does nothing.
    static void RunPending();

    // Whether an action waits on this thread's queue for the next RunPending.
    static bool HasPending();
    // Called (on the enqueuing thread) after each action added to this thread's queue, so
    // that a frame loop asleep until its next event wakes for it; empty to stop.
    static void SetWakeHook(std::function<void()> hook);

    // Drops every action queued on this thread's queue without running it (for tests).
    static void Clear();
};

}  // namespace lantern
