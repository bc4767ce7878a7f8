#include "game/authoring/sim_runner.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/helper_threads.h"
#include "engine/storage/storage.h"
#include "game/authoring/sim_game.h"
#include "game/authoring/sim_memory.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

// How many runs a thread plays between two progress reports.
constexpr int64_t RUNS_PER_REPORT = 16;

// A private, empty data folder for the game's writes (its video copies, its settings),
// so that a simulation never touches the player's own; removed afterwards.
class ScratchDataDir {
public:
    ScratchDataDir() : previous_(Storage::DataDir()) {
        path_ = fs::temp_directory_path() / ("lantern-sim-" + std::to_string(::getpid()));
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        fs::create_directories(path_, ignored);
        Storage::SetDataDir(path_);
    }
    ~ScratchDataDir() {
        Storage::WaitForPendingReads();
        Storage::SetDataDir(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

private:
    fs::path previous_;
    fs::path path_;
};

// Plays runs first, first + step, … below options.runs.
bool PlayShare(const SimOptions& options, int64_t first, int64_t step, SimTally& tally,
               std::string& error, const std::function<void(int64_t)>& played) {
    SimGame game(options);
    if (!game.Ready()) {
        error = game.Error();
        return false;
    }
    // Reached only with a ready game; on failure the caller's tally stays as it was.
    tally = game.NewTally();
    int64_t sinceReport = 0;
    // With 10 runs and step 3, first = 1 plays 1, 4 and 7; the shares 0, 1 and 2 together cover
    // each index once.
    for (int64_t index = first; index < options.runs; index += step) {
        game.PlayRun(index, tally);
        if (++sinceReport == RUNS_PER_REPORT) {
            if (played) played(sinceReport);
            sinceReport = 0;
        }
    }
    // Reports are increments, not totals: a share of 40 runs reports 16, 16 and here the last 8.
    if (sinceReport > 0 && played) played(sinceReport);
    if (!tally.memory.empty()) tally.memory.back().peakResident = PeakResidentBytes();
    return true;
}

}  // namespace

SimRunResult RunSimulation(const SimOptions& options,
                           const std::function<void(int64_t runsDone)>& progress) {
    SimRunResult result;
    const auto start = std::chrono::steady_clock::now();
    // A build without threads plays every run on this one (the report is the same for
    // any number of threads).
    const int jobs =
        kThreadsAvailable
            ? static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(options.jobs, options.runs)))
            : 1;
    // One scratch folder for every thread: the games write nothing there but the video
    // copies, each written whole under a name of its own and renamed into place.
    ScratchDataDir scratch;
    std::mutex progressMutex;
    int64_t done = 0;
    auto played = [&](int64_t runs) {
        std::lock_guard lock(progressMutex);
        done += runs;
        if (progress) progress(done);
    };
    if (jobs == 1) {
        result.ok = PlayShare(options, 0, 1, result.tally, result.error, played);
        result.threads = 1;
    } else {
        // Thread j plays runs j, j + jobs, … in a game of its own.
        struct Share {
            bool ok = false;
            SimTally tally;
            std::string error;
            std::thread::id player;
        };
        std::vector<Share> shares(static_cast<size_t>(jobs));
        {
            // std::thread joined by hand: emscripten 3.1.6's library has no jthread.
            std::vector<std::thread> threads;
            threads.reserve(static_cast<size_t>(jobs));
            for (int job = 0; job < jobs; ++job) {
                threads.emplace_back([&options, &shares, &played, job, jobs] {
                    Share& share = shares[static_cast<size_t>(job)];
                    share.player = std::this_thread::get_id();
                    share.ok = PlayShare(options, job, jobs, share.tally, share.error, played);
                });
            }
            for (std::thread& thread : threads)
                thread.join();
        }
        std::set<std::thread::id> players;
        for (const Share& share : shares)
            players.insert(share.player);
        result.threads = static_cast<int>(players.size());
        result.ok = true;
        for (Share& share : shares) {
            if (!share.ok) {
                result.ok = false;
                result.error = share.error;
                break;
            }
            if (!result.tally.Merge(share.tally)) {
                result.ok = false;
                result.error = "the tallies of two threads do not add up";
                break;
            }
        }
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace lantern
