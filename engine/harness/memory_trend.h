#pragma once
// Whether a long run's memory stayed flat: samples of the resident set taken through the
// run are split into thirds by when they were taken; the first third is warm-up (tables
// loading, caches filling), and the run fails when the peak of the last third is above
// the peak of the middle third by more than both 10% and 16 MB.  A run too short to have
// samples in both of those thirds is not judged.  The slope (a least-squares line through
// the samples of the two later thirds) says how fast memory still moves after the
// warm-up, which peaks alone hide: a run can pass the rule while it still climbs.
#include <cstdint>
#include <string>
#include <vector>

namespace lantern {

struct MemorySample {
    long frame = 0;          // when it was taken, counted from the start of the run
    int64_t bytes = 0;       // resident bytes; negative when unknown
    int64_t heapBytes = -1;  // of which the allocator hands out; negative when unknown
};

struct MemoryTrend {
    // Peaks of each third; -1 where a third holds no known sample.
    int64_t firstPeak = -1, middlePeak = -1, lastPeak = -1;
    bool judged = false;  // both later thirds held samples
    bool grew = false;
    // Bytes a frame of the resident set and of the heap in use over the later thirds;
    // `sloped` once at least two samples lie there.
    double slopeBytesPerFrame = 0, heapSlopeBytesPerFrame = 0;
    bool sloped = false, heapSloped = false;
};

inline constexpr double MEMORY_GROWTH_TOLERANCE = 0.10;
inline constexpr int64_t MEMORY_GROWTH_MIN_BYTES = int64_t{16} << 20;

// `totalFrames` is the run's length, which the thirds divide.
MemoryTrend JudgeMemory(const std::vector<MemorySample>& samples, long totalFrames);

// "123.4 MB", or "unknown" for a negative count.
std::string FormatMegabytes(int64_t bytes);

}  // namespace lantern
