#pragma once
// Scenes are built by builder functions registered by name.  A switch tears down
// the active scene at the end of the frame and builds the new one; nodes moved
// under the persistent root survive.
//
// A background load runs in two parts.  Building a scene is C++ on the main thread and
// happens in one go at activation; what can run ahead of it is the scene's preparation,
// registered with the builder: it starts the slow work the build will need (reading
// its tables and files on worker threads) and counts each piece on the operation as it
// starts and as it finishes.  Progress is the finished share of that work, scaled to
// 0 … 0.9; it holds at 0.9 until activation is allowed, then the scene is built and
// progress becomes 1.  A scene without a preparation is at 0.9 after one frame.
//
// A builder that throws fails its scene: the half-built scene is torn down, the failure
// is logged and kept (TakeBuildFailure), and the scene it was to replace is built again,
// so the player is left where they were rather than before an empty screen.
#include <functional>
#include <memory>
#include <optional>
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
    bool failed = false;  // done, but its build failed (see the top of this file)
    const std::string& SceneName() const { return sceneName_; }

    // ---- The preparation's work, counted on the main thread
    void BeginWork(int pieces = 1) { piecesStarted_ += pieces; }
    void FinishWork(int pieces = 1) { piecesFinished_ += pieces; }
    int PiecesStarted() const { return piecesStarted_; }
    int PiecesFinished() const { return piecesFinished_; }
    // Superseded by a later load, or ended with the program: work still coming in
    // for it can be dropped.
    bool IsAbandoned() const { return abandoned_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    int piecesStarted_ = 0;
    int piecesFinished_ = 0;
    bool prepared_ = false;  // one frame has passed since the load began
    bool abandoned_ = false;
};

// A scene whose build failed, and why.
struct SceneBuildFailure {
    std::string scene;
    std::string reason;
};

class SceneManager {
public:
    using Builder = std::function<void(Node* sceneRoot)>;
    // Starts the background work of a load of the scene (see the top of this file).
    using Preparation = std::function<void(const std::shared_ptr<SceneLoadOperation>&)>;

    static void Register(std::string name, Builder builder, Preparation prepare = {});
    static bool IsRegistered(std::string_view name);
    static void ClearRegistry();

    // Switches to the named scene at the end of this frame.  Unknown names are logged.
    static bool LoadScene(std::string_view name);
    // Starts a background load: the scene's preparation runs now; the switch happens
    // once its work is done and allowActivation is true.  A second load replaces the
    // first.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Builds the named scene right now (start-up and tests).
    static bool LoadSceneImmediate(std::string_view name);

    static const std::string& ActiveSceneName();
    // Raised after a scene has been built, with its name.
    static Event<const std::string&>& OnSceneLoaded();
    // The build that failed since the last switch began, once; none afterwards.  The
    // scene built again in its place asks for it when it starts.
    static std::optional<SceneBuildFailure> TakeBuildFailure();

    // Keeps the node (moved to the persistent root) across scene switches.
    static void DontDestroyOnLoad(Node* node);
    // Top-level nodes of the active scene are children of this node.
    static Node* ActiveSceneRoot();

    // Called by the runtime after each frame.
    static void ProcessPendingSwitch();
    // Whether a switch waits for a coming frame (one asked for, or a background load).
    static bool HasPendingSwitch();
};

}  // namespace lantern
