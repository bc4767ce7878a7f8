// The loading scene: the tip it shows, the background load of its target (whose
// preparation is counted as progress), its two-second floor, and the way to the start
// menu when the target cannot be loaded.
#include <stdexcept>

#include "engine/core/scene_manager.h"
#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/storage.h"
#include "engine/ui/label.h"
#include "game/core/loading_bridge.h"
#include "game/core/scene_names.h"
#include "game/flow/loading_scene_controller.h"
#include "game/flow/loading_tip_manager.h"
#include "game/scenes/game_loading_scene.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

// With a single hint in the table, the ordinary tip is predictable without scripting the random
// source.
constexpr const char* TIPS = R"({"items": [
  {"id": "H1", "type": "提示", "text": "雨天路滑，走慢一点。"},
  {"id": "END_X", "type": "死亡", "text": "灯灭了。"}
]})";

class LoadingScene : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The content root moves to the temporary folder before the caches are emptied, so tables
        // read earlier cannot be served in place of the ones written below.
        Storage::SetContentRoot(content_.Path());
        Resources::ClearCache();
        SettingsStore::Reload();
        LoadingTipManager::Reset();
        content_.Put("Data/loadingConfig.json", TIPS);
        // One mebibyte of spaces makes the read larger while the text stays valid JSON, since
        // leading whitespace is allowed.
        content_.Put("Data/big.json", std::string(1 << 20, ' ') + "{}");
        content_.Put("Data/small.json", "{}");
        RegisterGameLoadingScene();
        // The target reads two tables ahead, and its build takes the first one.
        SceneManager::Register(
            "Target",
            [this](Node* root) {
                root->AddChild("TargetContent");
                builtWithPrefetchedText = Resources::LoadText("Data/small").has_value();
            },
            [](const std::shared_ptr<SceneLoadOperation>& op) {
                for (const char* table : {"Data/big", "Data/small"}) {
                    // The piece is opened before its read is requested, so the load cannot count
                    // as complete while a table is still on its way.
                    op->BeginWork();
                    // The callback holds its own shared pointer, which keeps the operation alive
                    // until the read has answered.
                    Resources::PrefetchText(table, [op](bool found) {
                        // A table that is not found leaves its piece open, so progress stays below
                        // 0.9 and the test fails.
                        if (found) op->FinishWork();
                    });
                }
            });
        LoadingBridge::Clear();
    }
    void TearDown() override {
        // Reads still in flight are waited for first, so none calls back while the registry and
        // caches are being cleared.
        Storage::WaitForPendingReads();
        LoadingBridge::Clear();
        LoadingTipManager::Reset();
        SceneManager::ClearRegistry();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    LoadingSceneController* Controller() {
        Node* canvas = Find("LoadingCanvas");
        return canvas ? canvas->GetComponent<LoadingSceneController>() : nullptr;
    }

    TempFolder content_;
    bool builtWithPrefetchedText = false;
};

TEST_F(LoadingScene, ShowsATipAndNeverActivatesBeforeTwoSeconds) {
    // The bridge is filled before the loading scene is opened, because the scene takes its target
    // and death id from there.
    LoadingBridge::TargetScene = "Target";
    LoadingBridge::DeathId = "";  // an ending without an id: an ordinary tip
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_LOADING_SCENE_NAME));
    Frames(1);
    EXPECT_EQ(LabelText("LoadingCanvas/TipText"), "雨天路滑，走慢一点。");
    ASSERT_NE(Controller(), nullptr);
    auto op = Controller()->Operation();
    ASSERT_TRUE(op);
    EXPECT_EQ(op->PiecesStarted(), 2);
    // The tables arrive within a few frames; the scene still waits for its two seconds.
    Storage::WaitForPendingReads();
    Frames(3);
    // Finished work accounts for 0.9 of the progress; the rest is left for the activation, which
    // the floor is still holding back.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    // 1.8 seconds plus the few frames before it stay under the floor of two. The 0.3 added later
    // brings the total past 2.1, so the switch must have happened.
    RunSeconds(1.8);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
    EXPECT_FALSE(op->isDone);
    RunSeconds(0.3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Target");
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(Find("TargetContent"), nullptr);
    EXPECT_TRUE(builtWithPrefetchedText);
}

TEST_F(LoadingScene, WaitsForTheLoadItselfAfterTwoSeconds) {
    // A piece of work that finishes only when the test says so.
    std::shared_ptr<SceneLoadOperation> held;
    SceneManager::Register(
        "Slow", [](Node* root) { root->AddChild("SlowContent"); },
        [&held](const std::shared_ptr<SceneLoadOperation>& op) {
            // One call can open several units. Finishing 2 of these 4 gives half of the 0.9 share,
            // the 0.45 expected below.
            op->BeginWork(4);
            held = op;
        });
    LoadingBridge::TargetScene = "Slow";
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_LOADING_SCENE_NAME));
    Frames(1);
    ASSERT_TRUE(held);
    held->FinishWork(2);
    // Three seconds is well past the floor, so the unfinished work is the one thing still holding
    // the scene back.
    RunSeconds(3);
    EXPECT_FLOAT_EQ(held->progress, 0.45f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
    held->FinishWork(2);
    // A few frames are enough now, as the time has already been served.
    Frames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Slow");
}

TEST_F(LoadingScene, AfterADeathItShowsTheDeathsText) {
    LoadingBridge::TargetScene = "Target";
    LoadingBridge::DeathId = "END_X";
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_LOADING_SCENE_NAME));
    Frames(1);
    EXPECT_EQ(LabelText("LoadingCanvas/TipText"), "灯灭了。");
    // An ordinary tip would have stored the rotation under this key; its absence shows that the
    // death text leaves the rotation alone.
    EXPECT_FALSE(SettingsStore::HasKey(LoadingTipManager::STATE_KEY));
}

// A target that cannot be loaded, unknown or failing in its build, is reported on
// screen in the tip's place, and the loading scene goes on to the start menu.
TEST_F(LoadingScene, ATargetThatCannotBeLoadedLeadsBackToTheStartMenu) {
    SceneManager::Register(GAME_START_SCENE_NAME,
                           [](Node* root) { root->AddChild("StartMenuContent"); });
    SceneManager::Register("Broken", [](Node* root) {
        root->AddChild("HalfBuilt");
        throw std::runtime_error("GameScene.json is damaged");
    });
    struct Case {
        const char* target;
        double knownAfter;  // an unknown scene at once, a build once it is let in
        const char* logged;
    };
    const Case cases[] = {
        {"Nowhere", 0, "[LoadingSceneController] 无法加载场景：Nowhere"},
        {"Broken", LoadingSceneController::MIN_SECONDS,
         "[LoadingSceneController] 场景构建失败：Broken（GameScene.json is damaged）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        LoadingBridge::TargetScene = c.target;
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_LOADING_SCENE_NAME));
        RunSeconds(c.knownAfter + 0.1);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
        EXPECT_EQ(Find("HalfBuilt"), nullptr);
        EXPECT_EQ(LabelText("LoadingCanvas/TipText"), LoadingSceneController::LOAD_FAILED_TEXT);
        RunSeconds(2.1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_START_SCENE_NAME);
        EXPECT_NE(Find("StartMenuContent"), nullptr);
    }
}

// When the way home is what fails there is nowhere to go: the line says so and the
// loading scene stays, trying nothing again.
TEST_F(LoadingScene, AStartMenuThatCannotBeLoadedIsSaidAndNotRetried) {
    int builds = 0;
    struct Case {
        const char* name;
        bool registered;  // else unknown
    };
    for (const Case& c : {Case{"unknown", false}, Case{"failing", true}}) {
        SCOPED_TRACE(c.name);
        SceneManager::ClearRegistry();
        RegisterGameLoadingScene();
        if (c.registered) {
            SceneManager::Register(GAME_START_SCENE_NAME, [&builds](Node*) {
                ++builds;
                throw std::runtime_error("no start menu");
            });
        }
        // No target: the start menu.
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_LOADING_SCENE_NAME));
        RunSeconds(6);
        EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
        EXPECT_EQ(LabelText("LoadingCanvas/TipText"), LoadingSceneController::HOME_FAILED_TEXT);
    }
    EXPECT_TRUE(Logged("Scene 'GameStart' is not registered"));
    EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace lantern::testing
