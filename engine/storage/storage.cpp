#include "engine/storage/storage.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/helper_threads.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/file_read.h"
#include "engine/storage/safe_path.h"

namespace lantern {
namespace {

struct Folders {
    std::mutex mutex;
    std::filesystem::path dataDir;  // empty until set or first asked for
    std::filesystem::path contentRoot;
};

Folders& State() {
    static Folders folders;
    return folders;
}

std::filesystem::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Lantern", "Lantern")) {
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/lantern";
}

// An exception must not end the worker thread (that would end the process).
void RunGuarded(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Log::Exception(std::string("Packaged read failed: ") + e.what());
    } catch (...) {
        Log::Exception("Packaged read failed with an unknown exception");
    }
}

// One worker reads packaged files in request order.  A single thread is enough: reads
// are rare (tables, videos) and it keeps the shutdown simple.
class PackagedReader {
public:
    using Job = std::function<void()>;

    ~PackagedReader() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void Post(Job job) {
        // Without threads the read happens now, on the asking thread.
        if constexpr (!kThreadsAvailable) {
            RunGuarded(job);
            return;
        }
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        jobs_.push_back(std::move(job));
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Finish what was asked before stopping, so no completion is silently lost.
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            RunGuarded(job);
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

PackagedReader& Reader() {
    static PackagedReader reader;
    return reader;
}

}  // namespace

namespace {
std::atomic<uint64_t> dataDirChanges{0};
}  // namespace

void Storage::SetDataDir(std::filesystem::path dir) {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    state.dataDir = std::move(dir);
    dataDirChanges.fetch_add(1, std::memory_order_release);
}

uint64_t Storage::DataDirChanges() {
    return dataDirChanges.load(std::memory_order_acquire);
}

std::filesystem::path Storage::DataDir() {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    if (state.dataDir.empty()) state.dataDir = DefaultDataDir();
    // Checked on every call (one stat): the folder may be removed while the game runs,
    // and a failure is retried and logged again rather than remembered.
    std::error_code error;
    std::filesystem::create_directories(state.dataDir, error);
    if (error) {
        Log::Error("Cannot create the data folder " + state.dataDir.string() + ": " +
                   error.message());
    }
    return state.dataDir;
}

std::filesystem::path Storage::DataDirPath() {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    if (state.dataDir.empty()) state.dataDir = DefaultDataDir();
    return state.dataDir;
}

std::filesystem::path Storage::DataSubfolder(std::string_view name) {
    std::filesystem::path dir = DataDir() / std::filesystem::path(name);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) Log::Error("Cannot create the folder " + dir.string() + ": " + error.message());
    return dir;
}

bool Storage::IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void Storage::SetContentRoot(std::filesystem::path root) {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    state.contentRoot = std::move(root);
}

std::filesystem::path Storage::ContentRoot() {
    Folders& state = State();
    std::lock_guard lock(state.mutex);
    return state.contentRoot;
}

void Storage::ReadPackagedAsync(std::string_view relativePath,
                                std::function<void(std::optional<std::string>)> done) {
    // Resolve now: a later SetContentRoot must not change what this request reads.
    std::optional<std::filesystem::path> path = ResolveInsideRoot(ContentRoot(), relativePath);
    // Reported to the thread that asked, whichever thread runs the read.
    Reader().Post([path = std::move(path), done = std::move(done),
                   home = MainThreadQueue::Current()]() mutable {
        std::optional<std::string> bytes = path ? ReadWholeFile(*path) : std::nullopt;
        MainThreadQueue::Enqueue(home,
                                 [bytes = std::move(bytes), done = std::move(done)]() mutable {
                                     if (done) done(std::move(bytes));
                                 });
    });
}

std::optional<std::uintmax_t> Storage::PackagedFileSize(std::string_view relativePath) {
    std::optional<std::filesystem::path> path = ResolveInsideRoot(ContentRoot(), relativePath);
    return path ? FileSize(*path) : std::nullopt;
}

void Storage::WaitForPendingReads() {
    Reader().WaitIdle();
}

}  // namespace lantern
