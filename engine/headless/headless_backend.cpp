// The headless back end: no window, no events, nothing drawn (videos still decode).
// Scene code runs the same; tests and scripted runs drive input through PointerRouter and Input.
// SIGINT and SIGTERM end the run like closing a window would (exit_signals.h: the frame loop
// watches for them), so a headless game left running is stopped cleanly, its saves drained;
// a wait between frames is cut short when one arrives.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/app_lifecycle.h"
#include "engine/platform/backend.h"
#include "engine/platform/exit_signals.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_movie_player.h"

namespace lantern {

namespace {

class HeadlessBackend : public Backend {
public:
    bool Init(const BackendOptions& options) override {
        // No window, but the screen a run asked for: layout rules and the world camera
        // follow it as they would a real window.
        Screen::SetSize(options.windowWidth, options.windowHeight);
        // Nothing may open a window here, a movie player's included.
        SystemMoviePlayer::SetCommands({});
        return true;
    }
    bool PollEvents() override {
        if (toBackground_) {
            toBackground_ = false;
            AppLifecycle::Announce(LifecycleMoment::EnteringBackground);
        }
        return !quit_;
    }
    void Raise(SystemEvent event) override {
        if (event == SystemEvent::Quit || event == SystemEvent::WindowClosed) {
            quit_ = true;
        } else {
            toBackground_ = true;
        }
    }
    bool WaitForEvents(double seconds) override {
        // In short steps, so a signal ends the wait within a few milliseconds.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(seconds));
        const Clock::duration step = std::chrono::milliseconds(5);
        for (Clock::time_point now = Clock::now(); !ExitSignals::Received() && now < until;
             now = Clock::now())
            std::this_thread::sleep_for(std::min(until - now, step));
        return ExitSignals::Received() || quit_ || toBackground_;
    }
    bool Draw() override { return false; }
    bool Screenshot(const std::filesystem::path&) override { return false; }
    bool DrawsPixels() const override { return false; }

private:
    bool quit_ = false;
    bool toBackground_ = false;
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace lantern
