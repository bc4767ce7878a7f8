#pragma once
// The frame clock.  The main loop (or a test) advances it once per frame; every
// component reads the same values during that frame.
#include <cstdint>

namespace lantern {

class Time {
public:
    // Seconds of game time since the last frame (scaled by TimeScale).
    static float DeltaTime() { return delta_; }
    // Seconds of wall time since the last frame, unaffected by TimeScale.
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    static double Now() { return time_; }
    static double UnscaledNow() { return unscaledTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static uint64_t FrameCount() { return frameCount_; }

    // Starts the next frame: `unscaledSeconds` of wall time went by.
    static void Advance(float unscaledSeconds) {
        if (unscaledSeconds < 0) unscaledSeconds = 0;
        unscaledDelta_ = unscaledSeconds;
        delta_ = unscaledSeconds * timeScale_;
        time_ += delta_;
        unscaledTime_ += unscaledDelta_;
        ++frameCount_;
    }
    static void Reset() {
        delta_ = unscaledDelta_ = 0;
        time_ = unscaledTime_ = 0;
        timeScale_ = 1;
        frameCount_ = 0;
    }

private:
    static inline thread_local float delta_ = 0;
    static inline thread_local float unscaledDelta_ = 0;
    static inline thread_local double time_ = 0;
    static inline thread_local double unscaledTime_ = 0;
    static inline thread_local float timeScale_ = 1;
    static inline thread_local uint64_t frameCount_ = 0;
};

}  // namespace lantern
