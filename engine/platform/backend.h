#pragma once
// The platform back end behind the frame loop: it turns the operating system's events
// into pointer and key input, draws the scene tree, and takes screenshots.  The game
// picks one at start-up (SDL for play, headless for tests) and never asks which.
#include <filesystem>
#include <memory>
#include <string>

namespace lantern {

// Platform events a script can raise (`system-event`), to test how the program answers
// them: the two ways a window is closed, and the three ways of going to the background.
enum class SystemEvent { Quit, WindowClosed, EnteringBackground, WindowHidden, WindowMinimized };

struct BackendOptions {
    std::string title = "Lantern";
    int windowWidth = 1920;  // the window, which is the screen the game lays out for
    int windowHeight = 1080;
    bool vsync = true;  // false for scripted runs, which run as fast as they can
};

class Backend {
public:
    virtual ~Backend() = default;

    // False (with an error logged) when the platform could not be brought up.
    virtual bool Init(const BackendOptions& options) = 0;
    // Hands pending platform events to Input and PointerRouter.  False once the user
    // asked to quit (closed the window).  Going to the background (the window hidden or
    // minimised, a phone switching apps) is announced here (AppLifecycle), and play goes on.
    virtual bool PollEvents() = 0;
    // Queues `event` as the platform would raise it; the next PollEvents handles it.
    virtual void Raise(SystemEvent event) = 0;
    // Draws the current scene tree and shows it; true when a new frame was presented.
    // A frame that would look like the last one shown is not drawn again.
    virtual bool Draw() = 0;
    // Sleeps up to `seconds`, waking early when the platform has an event (input, a
    // request to quit, work queued for the main thread) waiting for PollEvents; true when
    // one is waiting.
    virtual bool WaitForEvents(double seconds) = 0;
    // Writes the last drawn canvas as a PNG; false when this back end draws nothing
    // or the file could not be written.
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
    virtual bool DrawsPixels() const = 0;
};

std::unique_ptr<Backend> CreateHeadlessBackend();
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace lantern
