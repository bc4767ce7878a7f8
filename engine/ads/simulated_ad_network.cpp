/*
 * Takes a rewarded video from load to close with a timer and a screen of its own. A load waits in
 * pendingLoads_ until Tick, run at frame start, finds it due; FinishLoad then puts the placement
 * into ready_, fails it or leaves it unanswered. A show uses up the ready_ entry, builds the
 * screen and gives it hooks that lead back here for the click, the end of the video and the close.
 * Events go out through Report, which raises them on the worker thread, while the state here has
 * no lock and relies on calls coming from the main thread.
 */
#include "engine/ads/simulated_ad_network.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ads/simulated_ad_screen.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace lantern {

namespace {
constexpr float MIN_VIDEO_SECONDS = 1;
constexpr float MAX_VIDEO_SECONDS = 300;
}  // namespace

// The assignment binds tighter than the comma, so a match stores its value and returns true. Other
// text, "None" with a capital included, leaves failure untouched, which is how CurrentFailure ends
// up with None after a bad setting.
bool ParseSimulatedAdFailure(std::string_view text, SimulatedAdFailure& failure) {
    if (text == "none") return failure = SimulatedAdFailure::None, true;
    if (text == "load") return failure = SimulatedAdFailure::Load, true;
    if (text == "play") return failure = SimulatedAdFailure::Play, true;
    if (text == "silent") return failure = SimulatedAdFailure::Silent, true;
    return false;
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The advertisement stays on screen only while its network exists.
    if (Node* canvas = screenCanvas_.Get()) canvas->Destroy();
}

SimulatedAdFailure SimulatedAdNetwork::CurrentFailure() const {
    if (forcedFailure_) return *forcedFailure_;
    std::string text = SettingsStore::GetString(FAILURE_KEY, "none");
    SimulatedAdFailure failure = SimulatedAdFailure::None;
    if (!ParseSimulatedAdFailure(text, failure)) {
        Log::Warning(std::string("[SimulatedAdNetwork] The setting ") + FAILURE_KEY + " is \"" +
                     text + "\"; it takes none, load, play or silent. Nothing fails.");
    }
    return failure;
}

// A listener must not wait for the main thread, which is itself held here until the listener
// returns. Without threads Post has already run the event, and Drain returns at once.
void SimulatedAdNetwork::Report(std::function<void()> raise) {
    reporter_.Post(std::move(raise));
    // The event is raised on the report thread, but this waits until it has been
    // handed over, so what its listeners queue for the main thread always runs in the
    // next frame, and a scripted run sees the same frames every time.  (A listener that
    // calls back in on the report thread itself must not wait for itself.)
    if (std::this_thread::get_id() != reporter_.ThreadId()) reporter_.Drain();
}

float SimulatedAdNetwork::VideoSeconds() const {
    float seconds = forcedSeconds_ ? *forcedSeconds_
                                   : SettingsStore::GetFloat(SECONDS_KEY, DEFAULT_VIDEO_SECONDS);
    // Too short a length falls back to the default, not to the minimum: 0.5 gives 15, while 500 is
    // cut to 300.
    if (!(seconds >= MIN_VIDEO_SECONDS)) seconds = DEFAULT_VIDEO_SECONDS;  // also NaN
    return std::min(seconds, MAX_VIDEO_SECONDS);
}

void SimulatedAdNetwork::Debug(std::string_view message) const {
    if (debugLogging_) Log::Info(std::string("[SimulatedAdNetwork] ") + std::string(message));
}

void SimulatedAdNetwork::SetPlacementCustomMap(std::string placementId, AdExtras entries) {
    // Holds placementId by reference, so the erase has to come before the move below. A second
    // call for a placement replaces its entries whole; nothing is merged.
    auto same = [&](const auto& entry) { return entry.first == placementId; };
    std::erase_if(placementCustomMaps_, same);
    placementCustomMaps_.emplace_back(std::move(placementId), std::move(entries));
}

void SimulatedAdNetwork::Init(std::string appId, std::string appKey) {
    initialized_ = true;
    // The key is a credential: it is checked for presence only, and never written out.
    if (appId.empty() || appKey.empty())
        Log::Warning("[SimulatedAdNetwork] Started without an app id or app key");
    Debug("Started for app " + appId + " (channel \"" + channel_ + "\", sub-channel \"" +
          subChannel_ + "\")");
}

bool SimulatedAdNetwork::IsRewardedVideoReady(std::string_view placementId) {
    return ready_.find(placementId) != ready_.end();
}

// Adds the frame hook when a load first needs it and keeps it in tick_, so later loads share one
// Tick. False means no Runtime is there to drive it, and the load must be answered straight away.
bool SimulatedAdNetwork::EnsureTicking() {
    if (tick_.Connected()) return true;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return false;
    tick_ = runtime->AddFrameStartHook([this] { Tick(); });
    return true;
}

void SimulatedAdNetwork::LoadRewardedVideo(std::string placementId, AdExtras extra) {
    if (!initialized_) Log::Warning("[SimulatedAdNetwork] A load was asked for before Init");
    Debug("Loading a rewarded video for placement " + placementId + " (" +
          std::to_string(extra.size()) + " extra entries)");
    if (!EnsureTicking()) {
        Log::Error("[SimulatedAdNetwork] No frame loop runs, so no load can finish");
        AdError error{placementId, NO_FILL, "no frame loop"};
        Report([this, error] { Events().loadFailed.Invoke(error); });
        return;
    }
    // A load asked for at 10.0 s is due at 10.8 and answers in the first frame that starts at or
    // after that. Asking for a frame at that time keeps a sleeping game from missing it.
    pendingLoads_.push_back({std::move(placementId), Time::UnscaledNow() + LOAD_DELAY_SECONDS});
    Runtime::Current()->RequestFrameAt(pendingLoads_.back().due);
}

void SimulatedAdNetwork::Tick() {
    double now = Time::UnscaledNow();
    // Finishing a load reports it, and a report never calls back in here on this thread,
    // but take the due ones out first all the same.
    std::vector<PendingLoad> due;
    // Both the due loads and those left behind keep the order they were asked in, so two that fall
    // due in one frame are answered in that order.
    for (auto it = pendingLoads_.begin(); it != pendingLoads_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pendingLoads_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingLoad& load : due)
        FinishLoad(load.placementId);
    // A game asleep between frames wakes when the next load is due.
    if (Runtime* runtime = Runtime::Current()) {
        for (const PendingLoad& load : pendingLoads_)
            runtime->RequestFrameAt(load.due);
    }
}

void SimulatedAdNetwork::FinishLoad(const std::string& placementId) {
    if (CurrentFailure() == SimulatedAdFailure::Silent) {
        Debug("Load left unanswered (as configured) for placement " + placementId);
        return;
    }
    if (CurrentFailure() == SimulatedAdFailure::Load) {
        Debug("Load failed (as configured) for placement " + placementId);
        AdError error{placementId, NO_FILL, "no ad to fill the placement (simulated)"};
        Report([this, error] { Events().loadFailed.Invoke(error); });
        return;
    }
    // Entered before the report, so the placement already counts as ready when a listener hears
    // loadSucceeded. ready_ is a set: two loads of one placement report twice but leave a single
    // ad to show.
    ready_.insert(placementId);
    Debug("Loaded a rewarded video for placement " + placementId);
    AdInfo info{placementId};
    Report([this, info] { Events().loadSucceeded.Invoke(info); });
}

void SimulatedAdNetwork::ReportPlayFailure(std::string placementId, const char* code,
                                           std::string message) {
    Debug("Cannot show placement " + placementId + ": " + message);
    AdError error{std::move(placementId), code, std::move(message)};
    // The error is captured by value because Report, when called on the report thread, returns
    // before the job has run.
    Report([this, error] { Events().videoPlayFailed.Invoke(error); });
}

void SimulatedAdNetwork::ShowRewardedVideo(std::string placementId,
                                           std::optional<AdExtras> customData) {
    // Tested before ready_ is touched, so a show refused here leaves its own ad ready for later.
    if (Screen()) {
        ReportPlayFailure(std::move(placementId), ALREADY_SHOWING, "another ad is on screen");
        return;
    }
    // Finds the ad and uses it up in one step: erase returns 1 for a ready placement and 0
    // otherwise. A show that fails further down has still spent the ad, so the placement needs a
    // new load.
    if (ready_.erase(placementId) == 0) {
        ReportPlayFailure(std::move(placementId), NOT_READY, "no ad is ready for the placement");
        return;
    }
    if (CurrentFailure() == SimulatedAdFailure::Play) {
        ReportPlayFailure(std::move(placementId), PLAYBACK_FAILED,
                          "the video could not be played (simulated)");
        return;
    }
    Node* root = BuildScreen();
    SimulatedAdScreen* screen = root ? root->GetComponent<SimulatedAdScreen>() : nullptr;
    if (!screen) {
        Log::Error(std::string("[SimulatedAdNetwork] The advertisement's look ") + SCREEN_TEMPLATE +
                   " has no SimulatedAdScreen");
        // The canvas already holds the blocker, which would go on covering the game if only the
        // show were given up.
        if (Node* canvas = screenCanvas_.Get()) canvas->Destroy();
        ReportPlayFailure(std::move(placementId), PLAYBACK_FAILED, "the ad could not be drawn");
        return;
    }
    screen_ = screen;
    Debug("Showing placement " + placementId + (customData ? " with custom data" : ""));

    // The screen may outlive the network (a test or a quit tears the network down
    // first), so its hooks hold the network weakly.
    std::weak_ptr<SimulatedAdNetwork> weak = weak_from_this();
    AdInfo info{placementId};
    SimulatedAdScreen::Hooks hooks;
    hooks.onClicked = [weak, info] {
        if (auto self = weak.lock()) {
            self->Debug("The ad was clicked");
            // Off the report thread, Report drains before self is let go, so the raw pointer
            // outlives the job.
            self->Report([raw = self.get(), info] { raw->Events().clicked.Invoke(info); });
        }
    };
    hooks.onCompleted = [weak, info] {
        if (auto self = weak.lock()) {
            self->Debug("The video ran to its end");
            // One job raises both events, so reward follows videoEnded with no other report in
            // between.
            self->Report([raw = self.get(), info] {
                raw->Events().videoEnded.Invoke(info);
                raw->Events().reward.Invoke(info);
            });
        }
    };
    hooks.onClosed = [weak, placementId] {
        if (auto self = weak.lock()) self->CloseScreen(placementId);
    };
    screen->Play(VideoSeconds(), std::move(hooks));
    Report([this, info] { Events().videoStarted.Invoke(info); });
}

Node* SimulatedAdNetwork::BuildScreen() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // Under the persistent root, so a scene switch behind the ad does not take it away.
    Node* canvas =
        ui::CreateCanvas(runtime->PersistentRoot(), "SimulatedAdCanvas", SCREEN_SORTING_ORDER);
    // Remembered before the look is built, so a failed show and the destructor can both find the
    // canvas and remove it.
    screenCanvas_ = canvas;
    // Whatever the look leaves uncovered, nothing behind the ad takes a tap.
    Image* blocker = ui::CreateImage(canvas, "Blocker", {0, 0, 0, 1});
    blocker->GetComponent<RectTransform>()->StretchToParent();
    Node* root = Templates::Has(SCREEN_TEMPLATE) ? Templates::Instantiate(SCREEN_TEMPLATE, canvas)
                                                 : BuildPlainSimulatedAdScreen(canvas);
    if (root) RectTransform::Ensure(root)->StretchToParent();
    return root;
}

void SimulatedAdNetwork::CloseScreen(const std::string& placementId) {
    if (Node* canvas = screenCanvas_.Get()) canvas->Destroy();
    screenCanvas_.Reset();
    // Cleared before the report, so a show prompted by closed is not turned away as
    // ALREADY_SHOWING.
    screen_.Reset();
    Debug("The ad was closed");
    AdInfo info{placementId};
    Report([this, info] { Events().closed.Invoke(info); });
}

SimulatedAdScreen* SimulatedAdNetwork::Screen() const {
    SimulatedAdScreen* screen = screen_.Get();
    // A screen waiting to be destroyed counts as gone, so it does not block the next show.
    return screen && !screen->IsDestroyPending() ? screen : nullptr;
}

}  // namespace lantern
