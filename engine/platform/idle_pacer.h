#pragma once
// How long the real-time loop sleeps after a frame.  While anything moves, play keeps
// 60 updates a second.  When nothing does, the loop sleeps until the next frame the
// runtime has scheduled (a routine's wait, a deadline: Runtime::SecondsUntilFrameNeeded)
// or an event from the platform (input, work queued for the main thread), whichever
// comes first, so a still screen costs next to nothing.
//
// It stays awake for a short while after the last busy frame (input, a changed picture,
// anything scheduled for the next frame): what follows a change may take a few frames to
// show without being scheduled (a button's look, a layout that settles), and those
// frames must run.  Times are seconds of any one steady clock.
namespace lantern {

class IdlePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    // How long frames keep coming after the last busy one.
    static constexpr double kStayAwake = 0.25;
    // The longest sleep even with nothing scheduled: a bound on how late a frame can come
    // for a change that reached the game without an event (another thread's state that
    // something polls), a few frames a second at most.
    static constexpr double kLongestSleep = 0.5;
    // A frame's game time is its wall time, but at most this unless the loop slept on
    // purpose: a stall (a debugger, a dragged window) must not leap the game ahead.
    static constexpr double kLongestStall = 0.1;

    // After a frame that began at `frameStart` and ended at `now`: `busy` when it handled
    // input or showed a change, `untilNeeded` the seconds until a frame is needed (0:
    // the next one is).  Returns how long to sleep, waking early for an event.
    double SleepAfterFrame(double frameStart, double now, bool busy, double untilNeeded);
    // The longest time the next frame may take as its step (see kLongestStall).
    double LongestStep() const { return planned_ + kLongestStall; }

private:
    double lastBusy_ = -1e300;
    double nextBeat_ = -1e300;  // when the next frame is due while awake
    double planned_ = 0;
};

}  // namespace lantern
