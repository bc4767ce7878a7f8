// A scripted run of the real game scene on a two-place story (tests/data/endings_story)
// with the simulated ad network of desktop play: an ending reached by an option, a
// revive through the advertisement watched to its end, then a fatal jump, giving up into
// game over, and the way home through the loading scene to a start scene of this test.
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "game/core/loading_bridge.h"
#include "game/flow/loading_tip_manager.h"
#include "game/party/character_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_loading_scene.h"
#include "game/scenes/game_scene.h"
#include "game/services/ad_sdk_initializer.h"
#include "game/story/location.h"
#include "game/templates/simulated_ad_template.h"
#include "support/headless_fixture.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

class EndingsPlaythrough : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The fixture story over the bundled pictures, fonts and party tables.
        const fs::path story = fs::path(LANTERN_TEST_DATA_DIR) / "endings_story";
        const fs::path bundled = LANTERN_CONTENT_DIR;
        fs::create_directories(content_.Path() / "Data");
        for (const char* folder : {"Arts", "Audio", "Fonts", "Videos"})
            fs::create_directory_symlink(bundled / folder, content_.Path() / folder);
        fs::create_directory_symlink(story / "Scenes", content_.Path() / "Scenes");
        for (const char* table : {"Character", "Tools", "Info", "texts", "dialogues"})
            fs::create_symlink(bundled / "Data" / (std::string(table) + ".json"),
                               content_.Path() / "Data" / (std::string(table) + ".json"));
        for (const char* table : {"events", "rewards", "DeathTable", "loadingConfig"})
            fs::create_symlink(story / "Data" / (std::string(table) + ".json"),
                               content_.Path() / "Data" / (std::string(table) + ".json"));
        Storage::SetContentRoot(content_.Path());
        Resources::ClearCache();
        Templates::Clear();
        LoadingTipManager::Reset();
        LoadingBridge::Clear();

        ads_ = std::make_shared<SimulatedAdNetwork>();
        ads_->ForceVideoSeconds(2);
        AdSdk::Install(ads_);
        AdSdkInitializer::ForgetInitialization();
        RegisterSimulatedAdTemplate();
        RegisterGameScene();
        RegisterGameLoadingScene();
        SceneManager::Register(GAME_START_SCENE_NAME,
                               [](Node* root) { root->AddChild("StartMenuStandIn"); });
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
        Frames(2);
        ReadToTheEnd();  // the opening narrative
    }
    void TearDown() override {
        SceneManager::ClearRegistry();
        AdSdk::Install(nullptr);
        ads_.reset();
        AdSdkInitializer::ForgetInitialization();
        LoadingTipManager::Reset();
        LoadingBridge::Clear();
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    // The ad network reports from its own thread: frames run until what it reported has
    // reached the main thread.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void ReadToTheEnd() {
        EventPanelController* panel = testing::InScene<EventPanelController>();
        for (int click = 0; panel && panel->IsPanelActive() && click < 20; ++click) {
            panel->OnDescriptionClicked();
            Frames(2);
        }
    }
    // Clicks through the pages of the text on screen until its options are listed.
    void ReadThenChoose(const char* option) {
        for (int click = 0; click < 10; ++click) {
            if (ChooseIfListed(option)) return;
            testing::InScene<EventPanelController>()->OnDescriptionClicked();
            Frames(2);
        }
        ADD_FAILURE() << "no option " << option;
    }
    bool ChooseIfListed(const char* option);
    void TapBridge() {
        Find("WorldMap/石桥码头")->GetComponent<Location>()->ExecuteClickAction();
        Frames(30);
    }

    TempFolder content_;
    std::shared_ptr<SimulatedAdNetwork> ads_;
};

bool EndingsPlaythrough::ChooseIfListed(const char* option) {
    // What a tap on the text does: the top-most clickable element showing it.
    Node* node = ui_query::FindClickableShowing(option);
    Button* button = node ? node->GetComponent<Button>() : nullptr;
    if (!button || !button->Click()) return false;
    Frames(2);
    return true;
}

TEST_F(EndingsPlaythrough, EndingReviveGameOverAndHome) {
    CharacterSpawner* team = testing::InScene<CharacterSpawner>();
    ASSERT_TRUE(team);

    // The ending: the outcome text, then its panel with a revive offer.
    TapBridge();
    ASSERT_TRUE(testing::InScene<EventPanelController>()->IsPanelActive());
    ReadThenChoose("伸手去够那盏灯");
    // An ending is taken through the augment step: 墨川 goes, the search plays.
    Node* slot = Find(
        "MainCanvas/EventPanel/SlideRoot/Paper/TextColumn/AugmentArea/CharacterSlotFrame/"
        "CharacterSlot");
    ASSERT_NE(slot, nullptr);
    const Vec2 at = slot->GetComponent<RectTransform>()->CanvasCenter();
    TapAt(at.x, at.y);
    Frames(2);
    ASSERT_TRUE(ChooseIfListed("墨川"));
    ASSERT_TRUE(ChooseIfListed("确认"));
    RunSeconds(2.5);
    ReadToTheEnd();
    ASSERT_NE(Find("MainCanvas/EndPanel"), nullptr);
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "桥下灯");

    // The advertisement loads, plays its 2 s and is closed: the bridge again.
    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReviveByAdButton"));
    ASSERT_TRUE(RunUntil([&] { return Find("SimulatedAdCanvas") != nullptr; }, 3));
    RunSeconds(2.2);
    ASSERT_TRUE(Click("SimulatedAdCanvas/SimulatedAd/Paper/CloseButton"));
    ASSERT_TRUE(RunUntil([&] { return Find("MainCanvas/EndPanel") == nullptr; }, 3));
    EXPECT_TRUE(Logged("广告观看完成，执行复活逻辑"));
    ASSERT_TRUE(testing::InScene<EventPanelController>()->IsPanelActive());

    // The fatal jump: HP 0, the revive offer, given up: game over.
    ReadThenChoose("跳进河里");
    ASSERT_TRUE(RunUntil([&] { return Find("MainCanvas/RevivePanel") != nullptr; }, 1));
    EXPECT_EQ(team->GetCharacterCurrentHp("墨川"), 0);
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/GiveUpButton"));
    Frames(1);
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "油尽灯枯");

    // Home through the loading scene and its tip.
    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReturnHomeButton"));
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
    const std::string tip = LabelText("LoadingCanvas/TipText");
    EXPECT_TRUE(tip == "心力耗尽之前，记得看看身上还剩什么。" ||
                tip == "茶馆的人说，桥洞下的灯是自己亮起来的。")
        << tip;
    RunSeconds(2.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_START_SCENE_NAME);
    EXPECT_NE(Find("StartMenuStandIn"), nullptr);
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

}  // namespace
}  // namespace lantern::testing
