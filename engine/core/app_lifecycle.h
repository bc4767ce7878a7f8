#pragma once
// AppLifecycle: the two moments at which the program must put its house in order.
//   Exiting: the program is about to end, whichever way it ends and lets it finish (a quit
//     button, the window closed, SIGINT or SIGTERM, the end of a scripted or counted run).
//     Nothing runs after it but the process's exit.
//   EnteringBackground: the player left it (a phone switching apps, the window hidden or
//     minimised); it keeps running, but may be killed from here on without another word.
// Whatever holds work in flight (the save writer) or a file open (the log) registers a
// handler; the frame loop and the back ends announce the moments, always on the main
// thread between frames, never from a signal handler.  Handlers belong to the thread
// that registered them, the one that runs their game (lantern-sim runs several games,
// one a thread), and hear only that thread's announcements.
#include <functional>
#include <utility>

namespace lantern {

enum class LifecycleMoment { Exiting, EnteringBackground };

class AppLifecycle {
public:
    using Handler = std::function<void(LifecycleMoment)>;

    // Save handlers turn what is only in memory into work in flight (the game on screen
    // into a slot write) and run first; Drain handlers finish work in flight; Close
    // handlers run after all of them, and after the actions other threads queued for the
    // main thread meanwhile, so a file they close still gets the lines those threads
    // wrote (the log's closing line).
    enum class Order { Save, Drain, Close };

    // Withdraws its handler when destroyed; a member of the part that registered.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Withdraw(); }
        void Withdraw();

    private:
        friend class AppLifecycle;
        explicit Registration(int id) : id_(id) {}
        int id_ = 0;
    };

    [[nodiscard]] static Registration Register(Order order, Handler handler);

    // Runs every handler for `moment`: the Save ones, then the Drain ones, each in the
    // order they registered, then what other threads queued for the main thread, then
    // the Close ones.  Main thread.
    // Going to the background ends with a line in the log saying the work is done.
    static void Announce(LifecycleMoment moment);
};

}  // namespace lantern
