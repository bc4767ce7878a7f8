#pragma once
// Scenes are built by builder functions registered by name.  A switch tears down
// the active scene at the end of the frame and builds the new one; nodes moved
// under the persistent root survive.  A background load advances over a few
// frames, holds at 0.9 until activation is allowed, then switches.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace lantern {

class SceneLoadOperation {
public:
    float progress = 0;           // 0 … 0.9 while loading, 1 once active
    bool allowActivation = true;  // false holds the switch back at 0.9
    bool isDone = false;
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    int framesLoaded_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Node* sceneRoot)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static void ClearRegistry();

    // Switches to the named scene at the end of this frame.  Unknown names are logged.
    static bool LoadScene(std::string_view name);
    // Starts a background load; the switch happens once allowActivation is true.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Builds the named scene right now (start-up and tests).
    static bool LoadSceneImmediate(std::string_view name);

    static const std::string& ActiveSceneName();
    // Raised after a scene has been built, with its name.
    static Event<const std::string&>& OnSceneLoaded();

    // Keeps the node (moved to the persistent root) across scene switches.
    static void DontDestroyOnLoad(Node* node);
    // Top-level nodes of the active scene are children of this node.
    static Node* ActiveSceneRoot();

    // Called by the runtime after each frame.
    static void ProcessPendingSwitch();
};

}  // namespace lantern
