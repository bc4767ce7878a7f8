#include "engine/platform/system_movie_player.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

extern char** environ;

namespace lantern {

namespace {
std::mutex commandsMutex;
// Unset means that the defaults are filled in at first use. An empty list is a set value and stays
// empty, which is how the player is turned off.
std::optional<std::vector<SystemMoviePlayer::Command>> commands;

bool OnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(':', start);
        if (end == std::string::npos) end = rest.size();
        std::string dir = rest.substr(start, end - start);
        if (dir.empty()) dir = ".";
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Empty for a clean exit, otherwise how the process ended.
std::string DescribeExit(int status) {
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        return code == 0 ? std::string() : "exit status " + std::to_string(code);
    }
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with status " + std::to_string(status);
}
}  // namespace

std::vector<SystemMoviePlayer::Command> SystemMoviePlayer::DefaultCommands() {
#ifdef __EMSCRIPTEN__
    // A page starts no programs: the browser's own player is the web build's.
    return {};
#endif
    // Full screen on black, without controls or text over the picture, closing by itself
    // at the end; both players fit the picture to the screen keeping its proportions.
    return {
        {"ffplay", "-fs", "-autoexit", "-loglevel", "error", "-window_title", "Lantern", "--",
         FILE_ARGUMENT},
        {"mpv", "--fs", "--no-osc", "--osd-level=0", "--really-quiet", "--background=color", "--",
         FILE_ARGUMENT},
    };
}

void SystemMoviePlayer::SetCommands(std::vector<Command> list) {
    std::lock_guard lock(commandsMutex);
    commands = std::move(list);
}

const std::vector<SystemMoviePlayer::Command>& SystemMoviePlayer::Commands() {
    std::lock_guard lock(commandsMutex);
    if (!commands) commands = DefaultCommands();
    return *commands;
}

// A child that has already ended is collected here, so only one still running needs the thread.
SystemMoviePlayer::~SystemMoviePlayer() {
    Reap(false);
    if (child_ <= 0 || finished_) return;
    // The player shows the video by itself: the part of the game that started it may
    // be gone long before the viewer closes it.  Someone still has to collect its exit.
    std::thread([pid = child_] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

SystemMoviePlayer::StartResult SystemMoviePlayer::Start(const std::string& file) {
    if (child_ > 0 && !finished_) return {false, "a movie player is already running"};
    child_ = -1;
    finished_ = false;
    failure_.clear();
    const Command* chosen = nullptr;
    for (const Command& command : Commands()) {
        if (!command.empty() && OnPath(command.front())) {
            chosen = &command;
            break;
        }
    }
    if (!chosen) return {true, {}};  // no movie player on this machine
    std::vector<std::string> args;
    for (const std::string& arg : *chosen)
        args.push_back(arg == FILE_ARGUMENT ? file : arg);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

#ifdef __EMSCRIPTEN__
    return {false, args.front() + ": a page cannot start programs"};
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                         fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = -1;
    const int code = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (code != 0) return {false, args.front() + ": " + std::strerror(code)};
    child_ = pid;
    return {true, {}};
#endif
}

bool SystemMoviePlayer::Running() {
    Reap(false);
    return child_ > 0 && !finished_;
}

bool SystemMoviePlayer::Finished() {
    Reap(false);
    return child_ > 0 && finished_;
}

void SystemMoviePlayer::Reap(bool wait) {
    if (child_ <= 0 || finished_) return;
    int status = 0;
    pid_t done;
    do {
        done = waitpid(child_, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == child_) {
        finished_ = true;
        failure_ = DescribeExit(status);
    } else if (done < 0) {
        // The exit was collected elsewhere (or the child is gone): nothing says the
        // video was shown.
        finished_ = true;
        failure_ = std::string("exit status unknown: ") + std::strerror(errno);
    }
}

}  // namespace lantern
