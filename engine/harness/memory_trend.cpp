/*
 * Judges a run's memory by comparing the peaks of its middle and last thirds, and fits lines
 * through the later samples to show the rate of change. Negative byte counts are skipped
 * throughout. The slopes are only reported and do not affect the verdict.
 */
#include "engine/harness/memory_trend.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace lantern {
namespace {

// The least-squares slope of `value` over the samples from frame `from` on that know it.
bool Slope(const std::vector<MemorySample>& samples, long from,
           const std::function<int64_t(const MemorySample&)>& value, double& slope) {
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (const MemorySample& sample : samples) {
        const int64_t y = value(sample);
        if (sample.frame < from || y < 0) continue;
        const auto x = static_cast<double>(sample.frame);
        n += 1;
        sumX += x;
        sumY += static_cast<double>(y);
        sumXX += x * x;
        sumXY += x * static_cast<double>(y);
    }
    // Samples (10, 100) and (20, 300) give a spread of 2 * 500 - 30 * 30 = 100 and a slope of (2 *
    // 7000 - 30 * 400) / 100 = 20. Zero spread means one shared frame, which has no slope.
    const double spread = n * sumXX - sumX * sumX;
    if (n < 2 || spread <= 0) return false;
    slope = (n * sumXY - sumX * sumY) / spread;
    return true;
}

}  // namespace

MemoryTrend JudgeMemory(const std::vector<MemorySample>& samples, long totalFrames) {
    MemoryTrend trend;
    // At least 1, as it divides below.
    const long total = std::max(totalFrames, 1L);
    for (const MemorySample& sample : samples) {
        if (sample.bytes < 0) continue;
        // Which third: 0, 1 or 2 (a sample at the very end belongs to the last).
        long third = std::min(2L, sample.frame * 3 / total);
        int64_t& peak = third == 0   ? trend.firstPeak
                        : third == 1 ? trend.middlePeak
                                     : trend.lastPeak;
        peak = std::max(peak, sample.bytes);
    }
    // Rounded up to match the split above: for 100 frames this is 34, the first frame where frame
    // * 3 / 100 gives 1.
    const long laterThirds = (total + 2) / 3;
    trend.sloped = Slope(
        samples, laterThirds, [](const MemorySample& s) { return s.bytes; },
        trend.slopeBytesPerFrame);
    trend.heapSloped = Slope(
        samples, laterThirds, [](const MemorySample& s) { return s.heapBytes; },
        trend.heapSlopeBytesPerFrame);
    trend.judged = trend.middlePeak >= 0 && trend.lastPeak >= 0;
    if (trend.judged) {
        const int64_t growth = trend.lastPeak - trend.middlePeak;
        const auto allowed = static_cast<double>(trend.middlePeak) * MEMORY_GROWTH_TOLERANCE;
        // Both limits must be passed: 100 to 112 MB exceeds only the 10%, 200 to 218 MB only the
        // 16 MB, and 200 to 221 MB exceeds both.
        trend.grew = growth > MEMORY_GROWTH_MIN_BYTES && static_cast<double>(growth) > allowed;
    }
    return trend;
}

std::string FormatMegabytes(int64_t bytes) {
    if (bytes < 0) return "unknown";
    return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

}  // namespace lantern
