#include "engine/core/scene_manager.h"

#include <algorithm>
#include <map>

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

struct SceneState {
    std::map<std::string, SceneEntry, std::less<>> builders;
    std::string activeName;
    std::string pendingName;
    std::shared_ptr<SceneLoadOperation> pendingAsync;
    Event<const std::string&> loaded;
};

SceneState& State() {
    thread_local SceneState state;
    return state;
}

bool Build(const std::string& name) {
    SceneState& s = State();
    auto it = s.builders.find(name);
    Runtime* runtime = Runtime::Current();
    if (it == s.builders.end() || !runtime) return false;
    Node* root = runtime->ResetSceneRoot();
    s.activeName = name;
    SceneManager::Builder builder = it->second.build;  // the builder may register scenes
    builder(root);
    s.loaded.Invoke(name);
    return true;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder, Preparation prepare) {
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
    if (s.pendingAsync) s.pendingAsync->abandoned_ = true;
    s.pendingAsync.reset();
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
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
    return Build(std::string(name));
}

const std::string& SceneManager::ActiveSceneName() {
    return State().activeName;
}

Event<const std::string&>& SceneManager::OnSceneLoaded() {
    return State().loaded;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    Runtime* runtime = Runtime::Current();
    if (!node || !runtime) return;
    // Only a top-level node moves, as a whole.
    Node* top = node;
    while (top->Parent() && top->Parent() != runtime->SceneRoot() &&
           top->Parent() != runtime->PersistentRoot()) {
        top = top->Parent();
    }
    if (top->Parent() == runtime->SceneRoot()) top->SetParent(runtime->PersistentRoot());
}

Node* SceneManager::ActiveSceneRoot() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->SceneRoot() : nullptr;
}

void SceneManager::ProcessPendingSwitch() {
    SceneState& s = State();
    if (!s.pendingName.empty()) {
        std::string name = std::move(s.pendingName);
        s.pendingName.clear();
        Build(name);
        return;
    }
    if (auto op = s.pendingAsync) {
        const int started = op->piecesStarted_;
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
        s.pendingAsync.reset();
        Build(op->sceneName_);
        op->progress = 1.0f;
        op->isDone = true;
    }
}

}  // namespace lantern
