#include "engine/harness/memory_trend.h"

#include <fmt/format.h>

#include <algorithm>

namespace lantern {

MemoryTrend JudgeMemory(const std::vector<MemorySample>& samples, long totalFrames) {
    MemoryTrend trend;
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
    trend.judged = trend.middlePeak >= 0 && trend.lastPeak >= 0;
    if (trend.judged) {
        const int64_t growth = trend.lastPeak - trend.middlePeak;
        const auto allowed = static_cast<double>(trend.middlePeak) * MEMORY_GROWTH_TOLERANCE;
        trend.grew = growth > MEMORY_GROWTH_MIN_BYTES && static_cast<double>(growth) > allowed;
    }
    return trend;
}

std::string FormatMegabytes(int64_t bytes) {
    if (bytes < 0) return "unknown";
    return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

}  // namespace lantern
