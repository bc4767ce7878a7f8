#pragma once
// Work spread over child processes.  The engine keeps process-wide state (the runtime,
// the single instances, the collaborator registry, the random generator), so two games
// cannot run side by side in one process; a child process each gives every worker a
// world of its own.  Call it before the program has started any thread: the children
// are forked, and a fork copies only the calling thread.
//
//   auto results = RunWorkerProcesses(4, [](int worker, WorkerReporter& report) {
//       for (...) report.Progress(1);  // the parent hears it as it happens
//       return std::string("what this worker found");
//   }, [](int worker, long done) { ... });
#include <functional>
#include <string>
#include <vector>

namespace lantern {

// A child's line back to its parent while it works.
class WorkerReporter {
public:
    explicit WorkerReporter(int fd) : fd_(fd) {}
    // Adds `steps` to the worker's progress, as the parent's onProgress sees it.
    void Progress(long steps);

private:
    int fd_;
};

struct WorkerResult {
    bool ok = false;     // the worker returned normally and its result arrived whole
    std::string output;  // what the worker returned
    std::string error;   // why not, when not ok
};

// Runs work(0) … work(count − 1), each in a child process of its own, and returns
// their results in worker order.  onProgress (may be empty) runs in the parent with
// each report as it arrives.  A worker that crashes or exits early yields ok = false.
std::vector<WorkerResult> RunWorkerProcesses(
    int count, const std::function<std::string(int worker, WorkerReporter& report)>& work,
    const std::function<void(int worker, long steps)>& onProgress);

// The processor cores this process may use; at least 1.
int AvailableCores();

}  // namespace lantern
