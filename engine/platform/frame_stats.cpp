/*
 * Measures wall-clock and CPU time from a start point, set by construction or Restart, up to the
 * moment Print runs, and relates both to the updates and presented frames counted in between.
 */
#include "engine/platform/frame_stats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <cstdio>

namespace lantern {
namespace {
// User plus system time of the whole process, with its threads: 2 s and 500000 µs count as 2.5.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
}  // namespace

FrameStats::FrameStats() : start_(std::chrono::steady_clock::now()), startCpu_(CpuSeconds()) {}

void FrameStats::Restart() {
    start_ = std::chrono::steady_clock::now();
    startCpu_ = CpuSeconds();
    updates_ = 0;
    presentsInWindow_ = 0;
}

void FrameStats::CountFrame(bool presented) {
    ++updates_;
    presentsInWindow_ += presented ? 1 : 0;
    if (!stamped_) {
        stamped_ = true;
        // The steady clock has no epoch that another process could compare with, hence the system
        // clock here.
        firstFrameUnix_ =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                .count();
    }
}

void FrameStats::Print() const {
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    double cpu = CpuSeconds() - startCpu_;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // For example, 120 presents in 2 s with 0.6 s of CPU print fps=60.0, cpu_percent=30.0 and
    // cpu_ms_per_present=5.00. Several busy threads can push the percentage above 100.
    std::fputs(fmt::format("frame-stats: seconds={:.3f} updates={} presents={} fps={:.1f} "
                           "cpu_percent={:.1f} cpu_ms_per_present={:.2f} peak_rss_mb={:.1f} "
                           "first_frame_unix={:.6f}\n",
                           seconds, updates_, presentsInWindow_,
                           seconds > 0 ? presentsInWindow_ / seconds : 0,
                           seconds > 0 ? 100 * cpu / seconds : 0,
                           presentsInWindow_ ? 1000 * cpu / presentsInWindow_ : 0,
                           usage.ru_maxrss / 1024.0, firstFrameUnix_)
                   .c_str(),
               stdout);
    std::fflush(stdout);
}

}  // namespace lantern
