/*
 * Finds other programs and starts them. RunProgram looks the program up with ProgramOnPath, lays
 * the caller's variables over this process's environment and blocks until the child ends.
 * ReplaceProcess instead turns this process into the other program. SiblingProgram yields the path
 * of an executable beside the running one, or an empty string.
 */
#include "engine/platform/run_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

extern char** environ;

namespace lantern {

bool ProgramOnPath(const std::string& name) {
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty entry means the current folder: "/usr/bin::/bin" tries /usr/bin, then ".", then
        // /bin.
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : std::string(folder)) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment) {
    ProgramRun run;
    if (arguments.empty()) {
        run.error = "no program given";
        return run;
    }
    if (!ProgramOnPath(arguments.front())) {
        run.error = arguments.front() + ": not found on PATH";
        return run;
    }
    // The spawn call takes non-const pointers, so argv and envp point into copies, which must not
    // be changed or resized before it returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view name(*entry, std::strcspn(*entry, "="));
        bool replaced = false;
        // The name must be followed directly by '=': a given "PATHS=x" starts with "PATH" but does
        // not replace the inherited PATH.
        for (const std::string& variable : environment)
            replaced = replaced || (variable.starts_with(name) && variable.size() > name.size() &&
                                    variable[name.size()] == '=');
        if (!replaced) envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int code = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
    if (code != 0) {
        run.error = arguments.front() + ": " + std::strerror(code);
        return run;
    }
    run.started = true;
    int status = 0;
    pid_t done;
    // A signal handled without SA_RESTART, as ExitSignals installs them, interrupts the wait;
    // trying again still collects the child.
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    // A child ended by a signal leaves exitStatus at its initial value, with started true.
    if (done == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

std::string SiblingProgram(const std::string& name) {
    std::error_code ec;
    // This link is Linux's path to the running executable, so the lookup does not depend on the
    // current folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    const std::filesystem::path sibling = self.parent_path() / name;
    if (!std::filesystem::is_regular_file(sibling, ec)) return {};
    if (::access(sibling.c_str(), X_OK) != 0) return {};
    return sibling.string();
}

// Returns only on failure, with the reason. On success the new program takes over and no
// destructors run here. PATH is not searched, so the first argument must be a path to the file.
std::string ReplaceProcess(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return "no program to run";
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    return std::strerror(errno);
}

}  // namespace lantern
