#pragma once
// Counts of a run's frames for `--stats`: updates, frames presented, CPU time and peak
// memory, printed as one "frame-stats:" line that the benchmark scripts read.  The end
// of the first frame (drawn and presented, when there is a window) is stamped with the
// wall clock, so a script that notes when it started the program can tell the cold
// start to the first frame.
#include <chrono>
#include <cstdint>

namespace lantern {

class FrameStats {
public:
    FrameStats();
    // Starts the measured window again (the first-frame stamp and peak memory stay).
    void Restart();
    // One pass of the loop ended; `presented` when it showed a new frame.
    void CountFrame(bool presented);
    void Print() const;

private:
    std::chrono::steady_clock::time_point start_;
    double startCpu_ = 0;
    double firstFrameUnix_ = 0;
    uint64_t updates_ = 0, presentsInWindow_ = 0;
    bool stamped_ = false;
};

}  // namespace lantern
