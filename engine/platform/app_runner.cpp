#include "engine/platform/app_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>
#endif

#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/audio.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/harness/script_runner.h"
#include "engine/harness/test_hooks.h"
#include "engine/platform/backend.h"
#include "engine/platform/exit_signals.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/idle_pacer.h"
#include "engine/platform/input.h"
#include "engine/storage/storage.h"
#include "engine/ui/pointer_router.h"

namespace lantern {

namespace {

#ifdef LANTERN_SANITIZE
constexpr bool kExitWithoutTeardown = false;
#else
constexpr bool kExitWithoutTeardown = true;
#endif

// Ends a run without tearing it down.  By now the saves in flight are on disk and the log
// is closed (the Exiting announcement), so all that is left is giving back memory, the
// window and the sound device, which the operating system does at exit for nothing;
// freeing a 10,000-event story alone took a tenth of its run.  Sanitizer builds tear down
// as usual, so that LeakSanitizer still sees every leak.
[[noreturn]] void ExitWithoutTeardown(const AppOptions& options, const FrameStats& stats,
                                      int code) {
    if (options.stats) stats.Print();
    Storage::WaitForPendingReads();
    std::fflush(nullptr);
    std::_Exit(code);
}

// Every way out of the frame loop comes through here: the parts that hold work in flight
// or a file open finish first (app_lifecycle.h), on the main thread.
int Finish(const AppOptions& options, const FrameStats& stats, int code, const std::string& why) {
    Log::Info(fmt::format("Ending ({}): finishing the work in flight", why));
    AppLifecycle::Announce(LifecycleMoment::Exiting);
    if (kExitWithoutTeardown) ExitWithoutTeardown(options, stats, code);
    return code;
}

// One run of the program: everything its frames need, held on the heap, because on
// the web the frames are callbacks from the browser long after RunApp's caller returned.
struct AppRun {
    EnvironmentTestHooks testHooks;
    AppOptions options;
    AppHooks hooks;
    std::unique_ptr<Backend> backend;
    bool fixedStep = false;
    FrameStats stats;
    // The runtime lives only between the first and the last frame, so every node is torn
    // down before the sound device and the window go.
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<ScriptRunner> script;
    std::chrono::steady_clock::time_point last;
    long frame = 0;
    IdlePacer pacer;         // play's sleeps between frames
    bool presented = false;  // the last frame showed a change
    bool eventWoke = false;  // an event ended the last sleep
    // On a page: the browser's frames before this time pass without a frame of the game
    // unless an event comes (seconds of the steady clock).
    double sleepUntil = 0;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// How long play may sleep after a frame that began at `frameStart`: 60 updates a second
// while anything moves, else until the next thing is due, waking at once for input
// (idle_pacer.h).
double SleepAfterFrame(AppRun& run, Clock::time_point frameStart) {
    double untilNeeded = run.runtime->SecondsUntilFrameNeeded();
    if (run.script) untilNeeded = std::min(untilNeeded, run.script->SecondsUntilNextStep());
    return run.pacer.SleepAfterFrame(Seconds(frameStart), Seconds(Clock::now()),
                                     run.presented || run.eventWoke, untilNeeded);
}

// How a run ended: the exit code and why (for the log).
struct RunEnd {
    int code = 0;
    std::string why;
};

constexpr float kStep = 1.0f / 60.0f;

// Builds the start scene; how the run ended when that failed.
std::optional<RunEnd> BeginFrames(AppRun& run) {
    run.runtime = std::make_unique<Runtime>();
    if (!SceneManager::IsRegistered(run.options.scene)) {
        Log::Error(fmt::format("No scene named \"{}\"", run.options.scene));
        return RunEnd{2, "no such scene"};
    }
    // The script's log hook goes in before the scene is built, so that `expect-log` also
    // sees what the scene logged while it was made (missing tables, bad rows).
    if (run.options.script) {
        run.script = std::make_unique<ScriptRunner>(*run.backend, run.options.screenshotDir);
        if (!run.script->Load(*run.options.script)) return RunEnd{2, "no script"};
        run.script->SetRealtime(!run.fixedStep);
        run.script->SetDefaultSeed(run.options.seed);
        run.script->OnStatsStart([&run] { run.stats.Restart(); });
    }
    if (run.hooks.beforeFirstScene) run.hooks.beforeFirstScene();
    SceneManager::LoadSceneImmediate(run.options.scene);
    run.last = std::chrono::steady_clock::now();
    return std::nullopt;
}

// Runs one frame; how the run ended once it is over.
std::optional<RunEnd> RunOneFrame(AppRun& run) {
    if (run.options.frames >= 0 && run.frame >= run.options.frames)
        return RunEnd{0, "the frames are done"};
    ++run.frame;
    if (const int signal = ExitSignals::Received()) return RunEnd{0, ExitSignals::Name(signal)};
    if (!run.backend->PollEvents()) return RunEnd{0, "the window was closed"};
    if (run.script) {
        ScriptRunner::Status status = run.script->Step();
        if (status == ScriptRunner::Status::Failed) return RunEnd{1, "the script failed"};
        if (status == ScriptRunner::Status::Finished) return RunEnd{0, "the script is done"};
    }
    float dt = kStep;
    const auto frameStart = Clock::now();
    if (!run.fixedStep) {
        // A long stall (a debugger, a dragged window) must not leap the game ahead; a
        // planned sleep is time that passed.
        dt = std::min(std::chrono::duration<float>(frameStart - run.last).count(),
                      static_cast<float>(run.pacer.LongestStep()));
        run.last = frameStart;
    }
    run.runtime->RunFrame(dt);
    // What lies under a resting mouse pointer may have moved, opened or closed.
    PointerRouter::RefreshHover();
    run.presented = run.backend->Draw();
    run.stats.CountFrame(run.presented);
    Input::EndFrame();
    // The game asked to end (a quit button): this frame was the last.
    if (Application::IsQuitRequested()) return RunEnd{0, "the game quit"};
    return std::nullopt;
}

// Every way out: the work in flight finishes (Finish), then what is left goes; returns
// the exit code.
int EndRun(AppRun& run, const RunEnd& end) {
    const int code = Finish(run.options, run.stats, end.code, end.why);
    run.script.reset();
    run.runtime.reset();
    // Its report thread stops here, after every node that listened to it is gone.
    AdSdk::Install(nullptr);
    if (run.options.stats) run.stats.Print();
    Storage::WaitForPendingReads();
    Audio::Shutdown();
    ExitSignals::Restore();
    return code;
}

#ifdef __EMSCRIPTEN__
EM_JS(void, lantern_page_exited, (int code), {
    if (Module.lanternExited) Module.lanternExited(code);
});

// The page's run while the browser calls its frames, and whether the page is hidden.
AppRun* webRun = nullptr;
bool webPageHidden = false;

// The browser calls this once per display frame.  A page cannot block in a loop of its
// own: its events, file system and threads all wait for it to return to the browser.
// Play sleeps as the desktop loop does, by letting the browser's frames pass: a still
// screen costs neither an update nor a draw until its next thing is due or an event
// (a tap, work queued for the main thread by another thread) arrives.
void WebFrame(void* state) {
    auto* run = static_cast<AppRun*>(state);
    const auto frameStart = Clock::now();
    if (!run->fixedStep) {
        const bool eventWaiting = run->backend->WaitForEvents(0);
        if (Seconds(frameStart) < run->sleepUntil && !eventWaiting) return;
        run->eventWoke = eventWaiting;
    }
    const std::optional<RunEnd> end = RunOneFrame(*run);
    if (!end) {
        if (!run->fixedStep)
            run->sleepUntil = Seconds(Clock::now()) + SleepAfterFrame(*run, frameStart);
        return;
    }
    emscripten_cancel_main_loop();
    webRun = nullptr;
    // The page learns it first (it keeps the saves and shows the game has ended): the
    // exit below may not come back.
    lantern_page_exited(end->code);
    const int status = EndRun(*run, *end);
    delete run;
    emscripten_force_exit(status);
}
#endif

// Runs the frames to the end and returns the exit code (on a page: hands them to the
// browser and does not return).
int RunFrames(std::unique_ptr<AppRun> run) {
    if (std::optional<RunEnd> failed = BeginFrames(*run)) return EndRun(*run, *failed);
#ifdef __EMSCRIPTEN__
    // On the page's own thread the browser calls the frames; a program whose main runs on
    // a thread of its own (the node tools) loops as the desktop does.
    if (emscripten_is_main_browser_thread()) {
        AppRun* state = run.release();
        webRun = state;
        emscripten_set_main_loop_arg(WebFrame, state, 0, /*simulate_infinite_loop=*/0);
        // Scripted and counted runs go as fast as they can; play follows the display.
        if (state->fixedStep) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
        emscripten_exit_with_live_runtime();
    }
#endif
    for (;;) {
        const auto frameStart = Clock::now();
        if (std::optional<RunEnd> end = RunOneFrame(*run)) return EndRun(*run, *end);
        // Scripted and counted runs go as fast as they can.
        if (!run->fixedStep)
            run->eventWoke = run->backend->WaitForEvents(SleepAfterFrame(*run, frameStart));
    }
}

}  // namespace

int RunApp(const AppOptions& options, const AppHooks& hooks) {
#ifdef __GLIBC__
    // The story tables become hundreds of thousands of small strings.  Growing the heap
    // 32 MB at a time rather than 128 KB spares thousands of system calls while they
    // load; the pages are only taken as they are used, so memory use stays the same.
    mallopt(M_TOP_PAD, 32 << 20);
#endif
    if (!options.contentDir.empty()) Storage::SetContentRoot(options.contentDir);
    Log::Info(fmt::format("Content folder: {}", Storage::ContentRoot().string()));
    if (options.dataDir) Storage::SetDataDir(*options.dataDir);
    if (options.seed) Random::Seed(*options.seed);
    auto run = std::make_unique<AppRun>();
    // From here on SIGINT and SIGTERM end the program through the frame loop.
    ExitSignals::Install();

    run->options = options;
    run->hooks = hooks;
    run->backend = options.headless ? CreateHeadlessBackend() : CreateSdlBackend();
    // Scripted and counted runs use a fixed step and run as fast as they can, so they
    // repeat exactly; play follows the wall clock.
    run->fixedStep = !options.realtime && (options.script.has_value() || options.frames >= 0);
    BackendOptions backendOptions;
    backendOptions.windowWidth = options.windowWidth;
    backendOptions.windowHeight = options.windowHeight;
    backendOptions.vsync = !run->fixedStep;
    if (!run->backend->Init(backendOptions)) return 1;
    // Headless runs stay on the silent device; a failed mixer is logged and stays silent.
    if (!options.headless) Audio::UseSdlMixer();

    // Desktop play has no ad network behind it: the simulated one serves its ads.
    auto ads = std::make_shared<SimulatedAdNetwork>();
    if (SimulatedAdFailure failure; ParseSimulatedAdFailure(options.adFailure, failure))
        ads->ForceFailure(failure);
    ads->ForceVideoSeconds(options.adSeconds);
    AdSdk::Install(ads);
    ads.reset();

    return RunFrames(std::move(run));
}

}  // namespace lantern

#ifdef __EMSCRIPTEN__
// The page was hidden (another app, another tab, the phone locked; web/lantern-page.js):
// the browser may freeze or discard it from here on, so the work in flight finishes now,
// the same moment the native back end announces on SDL_APP_WILLENTERBACKGROUND.  The
// frames stop, and with them the game's clock.  Called by the page between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void lantern_web_page_hidden() {
    using namespace lantern;
    if (!webRun || webPageHidden) return;
    webPageHidden = true;
    emscripten_pause_main_loop();
    AppLifecycle::Announce(LifecycleMoment::EnteringBackground);
}

// The page shows again: the frames go on from where they stopped, the time away not
// counted.
extern "C" EMSCRIPTEN_KEEPALIVE void lantern_web_page_shown() {
    using namespace lantern;
    if (!webRun || !webPageHidden) return;
    webPageHidden = false;
    webRun->last = std::chrono::steady_clock::now();
    webRun->sleepUntil = 0;
    emscripten_resume_main_loop();
    Log::Info("Back in the foreground: the frames go on");
}

// The frames of the game run so far (each an update and, when something changed, a
// draw), for the page's tests: a still screen must not run one per display frame.
extern "C" EMSCRIPTEN_KEEPALIVE long lantern_web_frames_run() {
    return lantern::webRun ? lantern::webRun->frame : 0;
}
#endif
