#pragma once
// SerialWorker: one thread of its own that runs posted jobs one after another, in the
// order they were posted.  The simulated ad network reports its events here, so they
// reach the game from another thread as a real SDK's do.  Destroying the worker lets
// the job in hand finish, drops the rest and joins the thread.  A build without threads
// runs each job as it is posted (helper_threads.h).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lantern {

class SerialWorker {
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Safe from any thread.  An empty job is ignored.
    void Post(std::function<void()> job);
    // Blocks until every job posted before the call has run (tests, shutdown).
    void Drain();
    std::thread::id ThreadId() const { return thread_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;  // guarded by mutex_
    bool busy_ = false;                       // guarded by mutex_
    bool stopping_ = false;                   // guarded by mutex_
    std::thread thread_;                      // last: starts once the rest exists; none
                                              // in a build without threads
};

}  // namespace lantern
