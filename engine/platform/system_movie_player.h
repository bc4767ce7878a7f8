#pragma once
// SystemMoviePlayer: hands a video to a full-screen movie player outside the game, for
// when the game's own player cannot show it.  The player is a program found on PATH
// (ffplay or mpv by default), started directly with an argument vector, never through
// a shell, so a file name cannot turn into a command.  A machine with none of the
// programs is a platform without a movie player: Start succeeds and nothing runs, as a
// platform call that does nothing would; callers notice that no player ever came up.
#include <sys/types.h>
#include <string>
#include <vector>

namespace lantern {

class SystemMoviePlayer {
public:
    // Argument vectors tried in order; FILE_ARGUMENT in one is replaced by the video's
    // path.  The first whose program is on PATH is used.
    using Command = std::vector<std::string>;
    static constexpr const char* FILE_ARGUMENT = "{file}";
    static std::vector<Command> DefaultCommands();
    // Replaces the commands for the whole process (an empty list: no movie player, as
    // in headless runs).
    static void SetCommands(std::vector<Command> commands);
    static const std::vector<Command>& Commands();

    struct StartResult {
        bool ok = false;
        std::string error;  // why the program could not be started
    };

    SystemMoviePlayer() = default;
    // A player still running goes on showing its video; its exit is collected later.
    ~SystemMoviePlayer();
    SystemMoviePlayer(const SystemMoviePlayer&) = delete;
    SystemMoviePlayer& operator=(const SystemMoviePlayer&) = delete;

    StartResult Start(const std::string& file);
    // A player process was started and has not ended yet.
    bool Running();
    // The started player process has ended (by itself or by the player's user).
    bool Finished();
    // Once Finished: empty when the player exited with status 0, otherwise why it did
    // not ("exit status 1", "killed by signal 11").  A player that could not open the
    // file ends with a failure status; that is no video shown.
    const std::string& Failure() const { return failure_; }

private:
    void Reap(bool wait);

    pid_t child_ = -1;
    bool finished_ = false;
    std::string failure_;
};

}  // namespace lantern
