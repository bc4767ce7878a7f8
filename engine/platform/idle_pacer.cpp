#include "engine/platform/idle_pacer.h"

#include <algorithm>

namespace lantern {

double IdlePacer::SleepAfterFrame(double frameStart, double now, bool busy, double untilNeeded) {
    if (busy || untilNeeded <= 0) lastBusy_ = now;
    // Never faster than 60 updates a second, on a steady beat: a wake a little late (sleeps
    // end on whole milliseconds) takes nothing from the next frame's time.  A frame more
    // than a beat late (a long frame, a sleep) starts the beat again.
    nextBeat_ = frameStart - nextBeat_ >= 0 && frameStart - nextBeat_ < kStep ? nextBeat_ + kStep
                                                                              : frameStart + kStep;
    const double paced = std::max(0.0, nextBeat_ - now);
    if (now - lastBusy_ < kStayAwake) {
        planned_ = paced;
    } else {
        planned_ = std::max(paced, std::min(untilNeeded, kLongestSleep));
    }
    return planned_;
}

}  // namespace lantern
