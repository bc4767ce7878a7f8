/*
 * Keeps a table of scene builders and turns load requests into scene switches. LoadScene and
 * LoadSceneAsync only record a request, and ProcessPendingSwitch acts on it later;
 * LoadSceneImmediate skips that wait. All switches go through Build, which resets the scene root,
 * runs the builder and then raises the loaded event, or falls back to the previous scene when the
 * builder throws. A name must be registered before it can be loaded.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace lantern {
namespace {

// The share of a background load that its preparation stands for; the build at
// activation is the rest.
constexpr float kPreparedProgress = 0.9f;

struct SceneEntry {
    SceneManager::Builder build;
    SceneManager::Preparation prepare;
};

// One per thread. `pendingName` and `pendingAsync` are independent: both may be set, and the named
// one is served first. An empty `pendingName` means no request.
struct SceneState {
    std::map<std::string, SceneEntry, std::less<>> builders;
    std::string activeName;
    std::string pendingName;
    std::shared_ptr<SceneLoadOperation> pendingAsync;
    Event<const std::string&> loaded;
    std::optional<SceneBuildFailure> failure;
};

SceneState& State() {
    thread_local SceneState state;
    return state;
}

// Runs the builder; false with the reason when it throws.
bool RunBuilder(const SceneManager::Builder& builder, Node* root, std::string& reason) {
    try {
        builder(root);
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown exception";
    }
    return false;
}

// Builds the named scene in place of the active one.  When its builder fails, the
// half-built scene goes and, with `restorePrevious`, the scene it replaced is built
// again (once: a failure of that one leaves the screen empty).
bool Build(const std::string& name, bool restorePrevious = true) {
    SceneState& s = State();
    auto it = s.builders.find(name);
    Runtime* runtime = Runtime::Current();
    if (it == s.builders.end() || !runtime) return false;
    // Copied, since activeName is overwritten below and the fallback needs the old value.
    const std::string previous = s.activeName;
    // The fallback run keeps the failure that caused it, so the rebuilt scene can still take it; a
    // failing fallback overwrites it.
    if (restorePrevious) s.failure.reset();
    Node* root = runtime->ResetSceneRoot();
    // Set before the builder runs, so code called from it already reads the new name.
    s.activeName = name;
    SceneManager::Builder builder = it->second.build;  // the builder may register scenes
    std::string reason;
    if (RunBuilder(builder, root, reason)) {
        s.loaded.Invoke(name);
        return true;
    }
    Log::Error("Scene '" + name + "' failed to build: " + reason);
    s.failure = SceneBuildFailure{name, reason};
    runtime->ResetSceneRoot();
    s.activeName.clear();
    // If "game" throws while "menu" is active, "menu" is built with `restorePrevious` false, which
    // ends the recursion after one step. A scene that fails while replacing itself is not tried
    // again.
    if (restorePrevious && !previous.empty() && previous != name) Build(previous, false);
    return false;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder, Preparation prepare) {
    // Registering a name again replaces its builder and preparation.
    State().builders[std::move(name)] = {std::move(builder), std::move(prepare)};
}

bool SceneManager::IsRegistered(std::string_view name) {
    return State().builders.find(name) != State().builders.end();
}

void SceneManager::ClearRegistry() {
    SceneState& s = State();
    s.builders.clear();
    s.activeName.clear();
    s.pendingName.clear();
    // Callers may still hold the operation, so it is flagged before this reference goes.
    if (s.pendingAsync) s.pendingAsync->abandoned_ = true;
    s.pendingAsync.reset();
    s.failure.reset();
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    // A later call before the switch overwrites the name, so only the last one is built.
    State().pendingName = std::string(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    SceneState& s = State();
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::string(name);
    if (s.pendingAsync) s.pendingAsync->abandoned_ = true;
    // Stored before the preparation runs, so a load started inside it supersedes this one.
    s.pendingAsync = op;
    // Copied: the preparation may register scenes.
    const Preparation prepare = s.builders.find(name)->second.prepare;
    if (prepare) prepare(op);
    return op;
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    // Requests already pending stay queued.
    return Build(std::string(name));
}

const std::string& SceneManager::ActiveSceneName() {
    return State().activeName;
}

Event<const std::string&>& SceneManager::OnSceneLoaded() {
    return State().loaded;
}

std::optional<SceneBuildFailure> SceneManager::TakeBuildFailure() {
    return std::exchange(State().failure, std::nullopt);
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    Runtime* runtime = Runtime::Current();
    if (!node || !runtime) return;
    // Only a top-level node moves, as a whole.
    Node* top = node;
    // With scene root > A > B > node, the climb stops at A, and A moves with everything under it.
    while (top->Parent() && top->Parent() != runtime->SceneRoot() &&
           top->Parent() != runtime->PersistentRoot()) {
        top = top->Parent();
    }
    // A node that is already persistent, or under neither root, stays where it is.
    if (top->Parent() == runtime->SceneRoot()) top->SetParent(runtime->PersistentRoot());
}

Node* SceneManager::ActiveSceneRoot() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->SceneRoot() : nullptr;
}

bool SceneManager::HasPendingSwitch() {
    const SceneState& s = State();
    return !s.pendingName.empty() || s.pendingAsync;
}

void SceneManager::ProcessPendingSwitch() {
    SceneState& s = State();
    if (!s.pendingName.empty()) {
        std::string name = std::move(s.pendingName);
        // Cleared before Build, so a LoadScene made by the builder survives for the next call. The
        // move alone does not guarantee an empty string.
        s.pendingName.clear();
        Build(name);
        return;
    }
    if (auto op = s.pendingAsync) {
        const int started = op->piecesStarted_;
        // The cap keeps surplus finishes from pushing progress past 0.9. With 3 of 4 pieces
        // finished, progress is 0.9 * 3 / 4 = 0.675.
        const int finished = std::min(op->piecesFinished_, started);
        op->progress = started > 0 ? kPreparedProgress * static_cast<float>(finished) /
                                         static_cast<float>(started)
                                   : kPreparedProgress;
        // Never in the frame the load began: its caller gets to see it under way.
        if (!op->prepared_) {
            op->prepared_ = true;
            return;
        }
        if (finished < started || !op->allowActivation) return;
        // Released before Build, so a background load started by the builder is not wiped; `op`
        // keeps this one alive.
        s.pendingAsync.reset();
        op->failed = !Build(op->sceneName_);
        // A failed load stays at 0.9 although isDone becomes true, so callers must check `failed`
        // too.
        op->progress = op->failed ? op->progress : 1.0f;
        op->isDone = true;
    }
}

}  // namespace lantern
