#pragma once
// A process-wide queue of actions for the main thread.  Any thread may enqueue; the main
// loop runs everything queued so far at the start of each frame's update.  This is how
// work from other threads (ad SDK callbacks, file reads) reaches the scene tree safely.
#include <functional>

namespace lantern {

class MainThreadQueue {
public:
    // Adds an action; safe from any thread.  An empty action is ignored.
    static void Enqueue(std::function<void()> action);

    // Runs, in order, every action queued before this call.  Actions queued while it runs
    // wait for the next call.  An action that throws is logged and the rest still run.
    // Call from the main thread only; a call from inside an action does nothing.
    static void RunPending();

    // Whether an action waits for the next RunPending.
    static bool HasPending();
    // Called (from the enqueuing thread) after each action is added, so that a main loop
    // asleep until its next event wakes for it; empty to stop.
    static void SetWakeHook(std::function<void()> hook);

    // Drops every queued action without running it (for tests).
    static void Clear();
};

}  // namespace lantern
