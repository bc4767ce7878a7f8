/*
 * Runs posted jobs one at a time on an owned thread, or inside Post itself where the build has no
 * threads. Post queues a job under mutex_ and wakes Run, which takes the front one and runs it
 * unlocked. Once the queue is empty again, Run signals idle_, on which Drain sleeps.
 */
#include "engine/ads/serial_worker.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/helper_threads.h"
#include "engine/core/log.h"

namespace lantern {

namespace {

void RunJob(std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Log::Exception(std::string("Worker job failed: ") + e.what());
    } catch (...) {
        Log::Exception("Worker job failed with an unknown exception");
    }
    // What the job holds goes now, before the caller goes on: its destructors may post.
    job = nullptr;
}

}  // namespace

SerialWorker::SerialWorker() {
    if constexpr (kThreadsAvailable) thread_ = std::thread([this] { Run(); });
}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialWorker::Post(std::function<void()> job) {
    if (!job) return;
    // Without threads the job runs now, on the poster's thread, in the order posted.
    if constexpr (!kThreadsAvailable) {
        RunJob(job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialWorker::Drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job in hand has already left jobs_, and busy_ stands for
    // it. A job must not call this, as it would wait for itself.
    idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

void SerialWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so it can Post more work without locking mutex_ twice.
        lock.unlock();
        RunJob(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace lantern
