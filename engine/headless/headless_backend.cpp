// The headless back end: no window, no events, nothing drawn (videos still decode).
// Scene code runs the same; tests and scripted runs drive input through PointerRouter and Input.
// SIGINT and SIGTERM end the run like closing a window would, so a headless game left running is
// stopped cleanly (settings and saves flushed by the normal way out).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/platform/backend.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_movie_player.h"

namespace lantern {

namespace {
volatile std::sig_atomic_t quitRequested = 0;

extern "C" void RequestQuit(int) {
    quitRequested = 1;
}

class HeadlessBackend : public Backend {
public:
    bool Init(const BackendOptions& options) override {
        // No window, but the screen a run asked for: layout rules and the world camera
        // follow it as they would a real window.
        Screen::SetSize(options.windowWidth, options.windowHeight);
        // Nothing may open a window here, a movie player's included.
        SystemMoviePlayer::SetCommands({});
        quitRequested = 0;
        std::signal(SIGINT, RequestQuit);
        std::signal(SIGTERM, RequestQuit);
        return true;
    }
    ~HeadlessBackend() override {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    bool PollEvents() override { return !quitRequested; }
    bool WaitForEvents(double seconds) override {
        // In short steps, so a signal ends the wait within a few milliseconds.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(seconds));
        const Clock::duration step = std::chrono::milliseconds(5);
        for (Clock::time_point now = Clock::now(); !quitRequested && now < until;
             now = Clock::now())
            std::this_thread::sleep_for(std::min(until - now, step));
        return quitRequested != 0;
    }
    bool Draw() override { return false; }
    bool Screenshot(const std::filesystem::path&) override { return false; }
    bool DrawsPixels() const override { return false; }
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace lantern
