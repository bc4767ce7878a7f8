/*
 * Plays a batch of simulated runs and folds what they found into one tally. RunSimulation settles
 * the number of jobs, then plays the whole range here or gives each worker process an interleaved
 * share; both ways go through PlayShare, which drives one SimGame. A worker's tally reaches the
 * parent as JSON behind a one-letter tag and is merged there. The data folder is a process-wide
 * setting, so a scratch one replaces it while a share is played.
 */
#include "game/authoring/sim_runner.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "engine/platform/worker_processes.h"
#include "engine/storage/storage.h"
#include "game/authoring/sim_game.h"
#include "game/authoring/sim_memory.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

// How many runs a worker plays between two progress reports.
constexpr int64_t RUNS_PER_REPORT = 16;

// A private, empty data folder for the game's writes (its video copies, its settings),
// so that a simulation never touches the player's own; removed afterwards.
class ScratchDataDir {
public:
    explicit ScratchDataDir(int worker) : previous_(Storage::DataDir()) {
        path_ = fs::temp_directory_path() /
                ("lantern-sim-" + std::to_string(::getpid()) + "-" + std::to_string(worker));
        std::error_code ignored;
        // A folder left by an earlier process with the same id would not be empty, so it goes
        // first. Errors are dropped: path_ becomes the data folder even when it could not be
        // created.
        fs::remove_all(path_, ignored);
        fs::create_directories(path_, ignored);
        Storage::SetDataDir(path_);
    }
    ~ScratchDataDir() {
        // The wait comes before the switch and the removal, so that no read the game began
        // outlives the folder it may be using.
        Storage::WaitForPendingReads();
        Storage::SetDataDir(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would restore the old folder and delete the scratch one a second time, perhaps while
    // the other object still needs it.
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
    // 8 jobs for 3 runs become 3, so no worker is left without a run; the outer max gives 1 when
    // either number is zero or negative.
    const int jobs =
        static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(options.jobs, options.runs)));
    if (jobs == 1) {
        ScratchDataDir scratch(0);
        int64_t done = 0;
        result.ok = PlayShare(options, 0, 1, result.tally, result.error, [&](int64_t runs) {
            done += runs;
            if (progress) progress(done);
        });
    } else {
        int64_t done = 0;
        const std::vector<WorkerResult> workers = RunWorkerProcesses(
            jobs,
            [&options, jobs](int worker, WorkerReporter& report) -> std::string {
                ScratchDataDir scratch(worker);
                SimTally tally;
                std::string error;
                if (!PlayShare(options, worker, jobs, tally, error, [&report](int64_t runs) {
                        report.Progress(static_cast<long>(runs));
                    }))
                    return "E" + error;
                // T marks a tally and E an error text, so a failed share reaches the parent even
                // when the worker process itself ended well.
                return "T" + WriteJson(tally);
            },
            [&](int, long runs) {
                done += runs;
                if (progress) progress(done);
            });
        // Holds until a worker disproves it. The first failure ends the loop with only the earlier
        // shares merged, so the tally is complete only when ok is true.
        result.ok = true;
        for (const WorkerResult& worker : workers) {
            if (!worker.ok || worker.output.empty()) {
                result.ok = false;
                result.error = worker.ok ? "a worker returned nothing" : worker.error;
                break;
            }
            if (worker.output[0] == 'E') {
                result.ok = false;
                result.error = worker.output.substr(1);
                break;
            }
            SimTally tally;
            JsonReader reader;
            // The tag is cut off before parsing, and Merge runs only after a successful read, so a
            // half-read tally is never added.
            if (!reader.ReadRecord(std::string_view(worker.output).substr(1), tally,
                                   JsonKeyMatch::Exact) ||
                !result.tally.Merge(tally)) {
                result.ok = false;
                result.error = "a worker's tally did not read back: " + reader.Error();
                break;
            }
        }
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace lantern
