#include "engine/platform/app_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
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

// Builds the start scene and runs the frames.  The runtime lives only in here, so
// every node is torn down before the sound device and the window go.
int RunFrames(const AppOptions& options, const AppHooks& hooks, Backend& backend, bool fixedStep,
              FrameStats& stats) {
    Runtime runtime;
    if (!SceneManager::IsRegistered(options.scene)) {
        Log::Error(fmt::format("No scene named \"{}\"", options.scene));
        return Finish(options, stats, 2, "no such scene");
    }
    // The script's log hook goes in before the scene is built, so that `expect-log` also
    // sees what the scene logged while it was made (missing tables, bad rows).
    std::unique_ptr<ScriptRunner> script;
    if (options.script) {
        script = std::make_unique<ScriptRunner>(backend, options.screenshotDir);
        if (!script->Load(*options.script)) return Finish(options, stats, 2, "no script");
        script->SetRealtime(!fixedStep);
        script->SetDefaultSeed(options.seed);
        script->OnStatsStart([&stats] { stats.Restart(); });
    }
    if (hooks.beforeFirstScene) hooks.beforeFirstScene();
    SceneManager::LoadSceneImmediate(options.scene);

    constexpr float kStep = 1.0f / 60.0f;
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep));
    auto last = Clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (const int signal = ExitSignals::Received())
            return Finish(options, stats, 0, ExitSignals::Name(signal));
        if (!backend.PollEvents()) return Finish(options, stats, 0, "the window was closed");
        if (script) {
            ScriptRunner::Status status = script->Step();
            if (status == ScriptRunner::Status::Failed)
                return Finish(options, stats, 1, "the script failed");
            if (status == ScriptRunner::Status::Finished)
                return Finish(options, stats, 0, "the script is done");
        }
        float dt = kStep;
        auto frameStart = Clock::now();
        if (!fixedStep) {
            // A long stall (a debugger, a dragged window) must not leap the game ahead.
            dt = std::min(std::chrono::duration<float>(frameStart - last).count(), 0.1f);
            last = frameStart;
        }
        runtime.RunFrame(dt);
        // What lies under a resting mouse pointer may have moved, opened or closed.
        PointerRouter::RefreshHover();
        stats.CountFrame(backend.Draw());
        Input::EndFrame();
        // The game asked to end (a quit button): this frame was the last.
        if (Application::IsQuitRequested()) return Finish(options, stats, 0, "the game quit");
        // Play keeps 60 updates a second and sleeps between them, waking at once for
        // input; a frame that changed nothing was not drawn, so an idle game costs
        // little more than its updates.  Scripted and counted runs go as fast as they can.
        if (!fixedStep) {
            auto wake = frameStart + period;
            auto now = Clock::now();
            if (wake > now)
                backend.WaitForEvents(std::chrono::duration<double>(wake - now).count());
        }
    }
    return Finish(options, stats, 0, "the frames are done");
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
    const EnvironmentTestHooks testHooks;
    // From here on SIGINT and SIGTERM end the program through the frame loop.
    ExitSignals::Install();

    std::unique_ptr<Backend> backend =
        options.headless ? CreateHeadlessBackend() : CreateSdlBackend();
    // Scripted and counted runs use a fixed step and run as fast as they can, so they
    // repeat exactly; play follows the wall clock.
    bool fixedStep = !options.realtime && (options.script.has_value() || options.frames >= 0);
    BackendOptions backendOptions;
    backendOptions.windowWidth = options.windowWidth;
    backendOptions.windowHeight = options.windowHeight;
    backendOptions.vsync = !fixedStep;
    if (!backend->Init(backendOptions)) return 1;
    // Headless runs stay on the silent device; a failed mixer is logged and stays silent.
    if (!options.headless) Audio::UseSdlMixer();

    // Desktop play has no ad network behind it: the simulated one serves its ads.
    auto ads = std::make_shared<SimulatedAdNetwork>();
    if (SimulatedAdFailure failure; ParseSimulatedAdFailure(options.adFailure, failure))
        ads->ForceFailure(failure);
    ads->ForceVideoSeconds(options.adSeconds);
    AdSdk::Install(ads);
    ads.reset();

    FrameStats stats;
    int code = RunFrames(options, hooks, *backend, fixedStep, stats);
    // Its report thread stops here, after every node that listened to it is gone.
    AdSdk::Install(nullptr);
    if (options.stats) stats.Print();
    Storage::WaitForPendingReads();
    Audio::Shutdown();
    ExitSignals::Restore();
    return code;
}

}  // namespace lantern
