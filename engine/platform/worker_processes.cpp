/*
 * Forks one child per worker and brings their answers back over one pipe each. A child runs the
 * work, sends progress messages while it goes and its result last, then exits; the parent polls
 * the pipes, cuts the bytes into messages and hands progress to the callback. Only after the
 * reading loop ends does the parent wait for the children, since a child blocked on a full pipe
 * could not exit. A result counts only if it arrived whole and its child exited with status 0.
 */
#include "engine/platform/worker_processes.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

namespace lantern {
namespace {

// Each message on a worker's pipe: one kind byte, an 8-byte length, the payload.
constexpr char kProgress = 'P';
constexpr char kResult = 'R';

// Loops because write may take only part of the data or be interrupted by a signal; zero bytes or
// another error gives false.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SendMessage(int fd, char kind, const std::string& payload) {
    // The length travels in native byte order, which suits both ends because the child is a fork
    // of the parent.
    const uint64_t length = payload.size();
    char header[9];
    header[0] = kind;
    std::memcpy(header + 1, &length, sizeof length);
    return WriteAll(fd, header, sizeof header) && WriteAll(fd, payload.data(), payload.size());
}

// What the parent has read of one worker's pipe so far.
struct Channel {
    int fd = -1;
    // Stays -1 when the pipe or fork failed, so the final loop skips this worker and keeps the
    // error already recorded.
    pid_t pid = -1;
    std::string buffer;
    bool open = false;
    bool gotResult = false;
    std::string result;
};

// Takes every whole message out of the buffer.
void Drain(Channel& channel, int worker, const std::function<void(int, long)>& onProgress) {
    // A read can end inside a message, so the unfinished tail stays for the next call. With an
    // 8-byte long, a progress message takes 17 bytes: from a buffer of 20, one message is taken
    // and 3 bytes remain.
    size_t at = 0;
    while (channel.buffer.size() - at >= 9) {
        uint64_t length = 0;
        std::memcpy(&length, channel.buffer.data() + at + 1, sizeof length);
        if (channel.buffer.size() - at - 9 < length) break;
        const char kind = channel.buffer[at];
        std::string payload = channel.buffer.substr(at + 9, length);
        at += 9 + length;
        if (kind == kResult) {
            channel.gotResult = true;
            channel.result = std::move(payload);
        } else if (kind == kProgress && onProgress) {
            long steps = 0;
            // The copy is bounded by both sizes, so a short payload cannot be read past its end.
            std::memcpy(&steps, payload.data(), std::min(payload.size(), sizeof steps));
            onProgress(worker, steps);
        }
    }
    channel.buffer.erase(0, at);
}

}  // namespace

void WorkerReporter::Progress(long steps) {
    std::string payload(sizeof steps, '\0');
    std::memcpy(payload.data(), &steps, sizeof steps);
    SendMessage(fd_, kProgress, payload);
}

std::vector<WorkerResult> RunWorkerProcesses(
    int count, const std::function<std::string(int worker, WorkerReporter& report)>& work,
    const std::function<void(int worker, long steps)>& onProgress) {
    std::vector<Channel> channels(static_cast<size_t>(std::max(count, 0)));
    // Has one slot per channel, so index i is the worker's number throughout; a negative count
    // gives an empty list.
    std::vector<WorkerResult> results(channels.size());
    for (size_t i = 0; i < channels.size(); ++i) {
        int fds[2];
        if (::pipe(fds) != 0) {
            results[i].error = std::string("pipe: ") + std::strerror(errno);
            continue;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            results[i].error = std::string("fork: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            continue;
        }
        if (pid == 0) {
            // The child: only its own pipe's writing end stays open.
            ::close(fds[0]);
            for (size_t j = 0; j < i; ++j)
                if (channels[j].fd >= 0) ::close(channels[j].fd);
            WorkerReporter reporter(fds[1]);
            const std::string output = work(static_cast<int>(i), reporter);
            const bool sent = SendMessage(fds[1], kResult, output);
            ::close(fds[1]);
            // No destructors or exit handlers of the parent's world run in the child.
            ::_exit(sent ? 0 : 1);
        }
        ::close(fds[1]);
        // With the parent's writing end closed, later forks do not inherit it, and this pipe
        // reaches end of file once its worker is gone. Otherwise the poll loop would keep waiting.
        channels[i].fd = fds[0];
        channels[i].pid = pid;
        channels[i].open = true;
    }

    // Reads every pipe as it fills, so no worker blocks on a full one.
    for (;;) {
        std::vector<pollfd> polls;
        // Closed channels are left out of the poll list, so positions differ from worker numbers:
        // with worker 0 of three closed, polls[0] belongs to worker 1.
        std::vector<size_t> owners;
        for (size_t i = 0; i < channels.size(); ++i) {
            if (!channels[i].open) continue;
            polls.push_back({channels[i].fd, POLLIN, 0});
            owners.push_back(i);
        }
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = 0; k < polls.size(); ++k) {
            // A hang-up is read too, because the pipe may still hold data and only a read of 0
            // shows its end.
            if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Channel& channel = channels[owners[k]];
            char chunk[65536];
            const ssize_t n = ::read(channel.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(channel.fd);
                channel.fd = -1;
                channel.open = false;
                continue;
            }
            channel.buffer.append(chunk, static_cast<size_t>(n));
            Drain(channel, static_cast<int>(owners[k]), onProgress);
        }
    }

    for (size_t i = 0; i < channels.size(); ++i) {
        Channel& channel = channels[i];
        if (channel.pid < 0) continue;
        int status = 0;
        while (::waitpid(channel.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Both tests are needed: a worker may send its whole result and still end badly.
        const bool exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (channel.gotResult && exitedCleanly) {
            results[i].ok = true;
            results[i].output = std::move(channel.result);
        } else if (WIFSIGNALED(status)) {
            results[i].error = "worker " + std::to_string(i) + " was ended by signal " +
                               std::to_string(WTERMSIG(status));
        } else {
            results[i].error = "worker " + std::to_string(i) + " exited without its result";
        }
    }
    return results;
}

int AvailableCores() {
#ifdef __EMSCRIPTEN__
    // No processes to fork on the web: one worker, this one.
    return 1;
#else
    // The affinity mask can allow fewer cores than the machine has: a process bound to 2 of 8 gets
    // 2.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    // The library returns 0 when it cannot tell, which becomes 1 here.
    return hardware > 0 ? static_cast<int>(hardware) : 1;
#endif
}

}  // namespace lantern
