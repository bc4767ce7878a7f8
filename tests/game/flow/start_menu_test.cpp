// The start scene, headless, on the bundled content: the main button with and without
// saves, restart, a new game through an empty slot, the mode selection (a second request
// or a second choice ignored, a template without its panel), the opening video holding
// the game scene back until it is skipped, a missing opening video, a video template
// without its controller, the exit button, and the mode switch of the game scene; the
// real save panel: an empty slot starting a new game, a saved one continuing through the
// loading scene into the restored game; the settings gear on the menu.
#include "game/flow/start_menu_ui.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/ads/ad_sdk.h"
#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/platform/input.h"
#include "engine/resources/resources.h"
#include "engine/storage/atomic_write.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/video/video_player.h"
#include "game/core/collaborator.h"
#include "game/core/settings_opener.h"
#include "game/flow/mode_selection_panel.h"
#include "game/flow/mode_switch_ui.h"
#include "game/flow/save_manager.h"
#include "game/flow/save_panel_ui.h"
#include "game/flow/video_file_manager.h"
#include "game/flow/video_player_controller.h"
#include "game/party/character_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_loading_scene.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/start_menu_scene.h"
#include "game/services/ad_sdk_initializer.h"
#include "game/templates/start_menu_templates.h"
#include "support/save_records.h"
#include "support/scene_session.h"
#include "support/scripted_ad_sdk.h"
#include "support/silent_audio_fixture.h"

namespace lantern::testing {
namespace {

constexpr const char* MENU = "MainCanvas/StartMenu";
constexpr const char* MAIN_BUTTON = "MainCanvas/StartMenu/Buttons/MainButton";
constexpr const char* RESTART_BUTTON = "MainCanvas/StartMenu/Buttons/RestartButton";
constexpr const char* MODE_PANEL = "MainCanvas/StartMenu/ModeSelectionPanel";
constexpr const char* CLASSIC =
    "MainCanvas/StartMenu/ModeSelectionPanel/Frame/Sheet/ClassicModeButton";
constexpr const char* MODERN =
    "MainCanvas/StartMenu/ModeSelectionPanel/Frame/Sheet/ModernModeButton";
constexpr const char* VIDEO = "MainCanvas/VideoPlayer";
// Live children of `parent` named `name`.
int CountChildren(const Node* parent, std::string_view name) {
    int count = 0;
    for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i)
        count += parent->Child(i)->Name() == name && !parent->Child(i)->IsDestroyPending();
    return count;
}

constexpr const char* SAVE_PANEL = "MainCanvas/StartMenu/SavePanel";
std::string SlotRow(int slot) {
    return std::string(SAVE_PANEL) + "/Sheet/Paper/Slot" + std::to_string(slot);
}

class StartMenuTest : public SilentAudioTest {
protected:
    void SetUp() override {
        SilentAudioTest::SetUp();
        Resources::ClearCache();
        Templates::Clear();
        RegisterStartMenuScene();
        RegisterGameScene();
        RegisterGameLoadingScene();
        SaveManager::PendingNewGameSlot = -1;
        SaveManager::PendingNewGameMode = GameplayMode::Classic;
        SystemMoviePlayer::SetCommands({});
    }
    void TearDown() override {
        SystemMoviePlayer::SetCommands(SystemMoviePlayer::DefaultCommands());
        Application::ClearQuitRequest();
        Templates::Clear();
        Resources::ClearCache();
        SilentAudioTest::TearDown();
    }

    // Builds the start scene as a launch does and waits for the opening video's copy.
    void OpenStartMenu() {
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_START_SCENE_NAME));
        menu = Find(MENU)->GetComponent<StartMenuUI>();
        ASSERT_TRUE(FramesUntil([] {
            return VideoFileManager::Instance() && VideoFileManager::Instance()->MinimalReady;
        }));
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // A saved game on disk, as an earlier session left it.
    void SaveSlot(int slot) {
        SaveData record;
        record.saveName = "旧存档";
        record.saveTime = "2024-05-01 13:45:10";
        record.teamMembers = {"墨川"};
        WriteSlotFile(*SaveManager::Instance(), slot, record);
    }
    std::string MainButtonText() { return LabelText(std::string(MAIN_BUTTON) + "/Text"); }
    std::string MainButtonIcon() {
        return Find(std::string(MAIN_BUTTON) + "/Icon")->GetComponent<Image>()->sprite;
    }
    bool Shown(const char* path) {
        Node* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    int ModePanels() { return CountChildren(Find(MENU), "ModeSelectionPanel"); }
    void PlayIntoTheGameScene() {
        ASSERT_TRUE(FramesUntil([] { return SceneManager::ActiveSceneName() == "GameScene"; }));
        Frames(2);
    }

    StartMenuUI* menu = nullptr;
};

TEST_F(StartMenuTest, LaunchMakesEveryProcessWideManagerOnce) {
    // Desktop play always has an ad network; without one no ad manager is made.
    auto ads = std::make_shared<ScriptedAdSdk>();
    AdSdk::Install(ads);
    AdSdkInitializer::ForgetInitialization();
    OpenStartMenu();
    EXPECT_NE(SaveManager::Instance(), nullptr);
    EXPECT_NE(VideoFileManager::Instance(), nullptr);
    Node* group = Find("PersistentManagers");
    ASSERT_NE(group, nullptr);
    for (const char* name : {"SaveManager", "AudioManager", "EventProgressManager",
                             "VideoFileManager", "AdSdkInitializer", "RewardVideoAdManager"})
        EXPECT_NE(group->FindChild(name), nullptr) << name;
    // Back at the start scene (an ending, say): the managers running are kept.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_START_SCENE_NAME));
    Frames(1);
    EXPECT_EQ(CountChildren(runtime().PersistentRoot(), "PersistentManagers"), 1);
    // The game scene finds them all running and makes none of its own.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
    Frames(1);
    EXPECT_EQ(CountChildren(runtime().PersistentRoot(), "PersistentManagers"), 1);
    EXPECT_EQ(CountChildren(runtime().PersistentRoot(), "PersistentUI"), 1);
    AdSdk::Install(nullptr);
    AdSdkInitializer::ForgetInitialization();
}

TEST_F(StartMenuTest, TheSettingsGearIsOnTheStartMenuWithTheVolumesOnly) {
    OpenStartMenu();
    ASSERT_TRUE(Click("PersistentUI/SettingsButton"));
    Frames(1);
    Node* settings = Find("PersistentUI/SettingsPanelInstance");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Shown("PersistentUI/SettingsPanelInstance/Sheet/Paper/MusicSlider"));
    EXPECT_FALSE(Shown("PersistentUI/SettingsPanelInstance/Sheet/Paper/OpenSavePanelButton"));
    EXPECT_FALSE(Shown("PersistentUI/SettingsPanelInstance/Sheet/Paper/QuitGameButton"));
    // Without them the sheet ends below the sliders instead of showing an empty band.
    auto* sheet = Find("PersistentUI/SettingsPanelInstance/Sheet")->GetComponent<RectTransform>();
    auto* voice = Find("PersistentUI/SettingsPanelInstance/Sheet/Paper/VoiceSlider")
                      ->GetComponent<RectTransform>();
    const float shortHeight = sheet->sizeDelta.y;
    EXPECT_GT(shortHeight, voice->anchoredPosition.y + voice->sizeDelta.y);
    // The game scene brings them, with the sheet's full height.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
    Frames(1);
    EXPECT_TRUE(Shown("PersistentUI/SettingsPanelInstance/Sheet/Paper/QuitGameButton"));
    EXPECT_GT(sheet->sizeDelta.y, shortHeight + 100);
}

TEST_F(StartMenuTest, WithoutSavesTheMainButtonStartsANewGameAndRestartIsHidden) {
    OpenStartMenu();
    EXPECT_EQ(MainButtonText(), "开始游戏");
    EXPECT_EQ(MainButtonIcon(), START_GAME_SPRITE);
    EXPECT_FALSE(Shown(RESTART_BUTTON));
    ASSERT_TRUE(Click(MAIN_BUTTON));
    EXPECT_TRUE(Shown(MODE_PANEL));
    EXPECT_EQ(Find("MainCanvas/StartMenu/SavePanel"), nullptr);
}

TEST_F(StartMenuTest, WithASaveTheMainButtonOpensTheSavePanelAndRestartIsShown) {
    OpenStartMenu();
    SaveSlot(2);
    // The menu reads the slots each time it is shown.
    Find(MENU)->SetActive(false);
    Find(MENU)->SetActive(true);
    EXPECT_EQ(MainButtonText(), "继续游戏");
    EXPECT_EQ(MainButtonIcon(), OPEN_SAVE_SPRITE);
    EXPECT_TRUE(Shown(RESTART_BUTTON));
    ASSERT_TRUE(Click(MAIN_BUTTON));
    Node* first = Find("MainCanvas/StartMenu/SavePanel");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ModePanels(), 0);
    // It slides up from just below its place.
    EXPECT_GT(first->GetComponent<RectTransform>()->anchoredPosition.y, 0);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(first->GetComponent<RectTransform>()->anchoredPosition.y, 0);
    // A second request replaces the open panel.
    ASSERT_TRUE(Click(MAIN_BUTTON));
    EXPECT_TRUE(first->IsDestroyPending());
    EXPECT_NE(menu->currentSavePanel.Get(), first);
    EXPECT_NE(menu->currentSavePanel.Get(), nullptr);
}

// A player whose only game does not read (its key lost with the settings, say) is not
// greeted as on a first launch: 继续游戏 leads to the list, which shows the slot as it is.
TEST_F(StartMenuTest, AnUnreadableSlotIsNoFirstLaunchAndTheListShowsIt) {
    OpenStartMenu();
    const std::string file = SaveManager::Instance()->GetSaveFilePath(0);
    ASSERT_TRUE(AtomicWrite(file, "乱码").ok);
    menu->RefreshMainButtonState();
    EXPECT_EQ(MainButtonText(), "继续游戏");
    EXPECT_TRUE(Shown(RESTART_BUTTON));
    ASSERT_TRUE(Click(MAIN_BUTTON));
    Frames(1);
    EXPECT_EQ(LabelText(SlotRow(0) + "/Text"), "存档无法读取");
    EXPECT_FALSE(Find(SlotRow(0))->GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(LabelText(SlotRow(1) + "/Text"), "新的存档");
    EXPECT_TRUE(Logged("存档槽位 0 无法读取，文件原样保留: " + file + ": 不是存档记录"));
}

TEST_F(StartMenuTest, AMissingSavePanelTemplateIsReportedAndTheMenuStays) {
    OpenStartMenu();
    SaveSlot(1);
    menu->RefreshMainButtonState();
    menu->savePanelTemplate = "Tests/NoSuchPanel";
    ASSERT_TRUE(Click(MAIN_BUTTON));
    EXPECT_TRUE(Logged("预制体不存在：Tests/NoSuchPanel"));
    EXPECT_TRUE(Shown(MAIN_BUTTON));
    EXPECT_EQ(menu->currentSavePanel.Get(), nullptr);
}

TEST_F(StartMenuTest, TheGearStepsAsideForTheOpeningVideoAndComesBackInTheGame) {
    OpenStartMenu();
    Node* gear = Find("PersistentUI/SettingsButton");
    ASSERT_NE(gear, nullptr);
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_TRUE(Click(CLASSIC));
    VideoPlayer* player = Find(VIDEO)->GetComponent<VideoPlayer>();
    ASSERT_TRUE(FramesUntil([&] { return player->IsPlaying(); }));
    EXPECT_FALSE(gear->ActiveInHierarchy());
    // Escape's way to the settings opens nothing while the video covers the screen.
    ASSERT_NE(Collaborator<SettingsOpener>::Get(), nullptr);
    Collaborator<SettingsOpener>::Get()->OpenSettings();
    Frames(1);
    EXPECT_EQ(Find("PersistentUI/SettingsPanelInstance"), nullptr);
    ASSERT_TRUE(Click(std::string(VIDEO) + "/SkipButton"));
    PlayIntoTheGameScene();
    EXPECT_TRUE(gear->ActiveInHierarchy());
    EXPECT_EQ(Find("PersistentUI/SettingsPanelInstance"), nullptr);
    Collaborator<SettingsOpener>::Get()->OpenSettings();
    EXPECT_NE(Find("PersistentUI/SettingsPanelInstance"), nullptr);
}

TEST_F(StartMenuTest, AnEmptySlotOfTheSavePanelAsksForTheModeOfANewGame) {
    OpenStartMenu();
    SaveSlot(1);
    menu->RefreshMainButtonState();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_NE(Find(SAVE_PANEL), nullptr);
    EXPECT_EQ(SavePanelUI::OnEmptySlotClicked().SubscriberCount(), 1u);
    ASSERT_TRUE(Click(SlotRow(3)));
    EXPECT_EQ(menu->currentSavePanel.Get(), nullptr);
    EXPECT_EQ(menu->pendingNewGameSlot, std::optional<int>(3));
    EXPECT_EQ(SaveManager::PendingNewGameSlot, 3);
    EXPECT_TRUE(Shown(MODE_PANEL));
    // The menu goes with its scene and stops listening: a later slot list (in the game)
    // reaches nobody.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
    Frames(1);
    EXPECT_EQ(SavePanelUI::OnEmptySlotClicked().SubscriberCount(), 0u);
}

TEST_F(StartMenuTest, ASavedSlotContinuesThroughTheLoadingSceneIntoTheRestoredGame) {
    OpenStartMenu();
    SaveData record;
    record.saveName = "第二段旅程";
    record.saveTime = "2024-05-01 13:45:10";
    record.gameplayMode = GameplayMode::Modern;
    record.teamMembers = {"墨川"};
    record.characterStates = {{"墨川", 42, 1}};
    WriteSlotFile(*SaveManager::Instance(), 2, record);
    menu->RefreshMainButtonState();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_TRUE(Click(SlotRow(2)));
    ASSERT_NE(SaveManager::Instance()->CurrentSaveData(), nullptr);
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveData()->saveName, "第二段旅程");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
    // The loading scene holds for two seconds at least, then lets the game in.
    RunSeconds(1.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
    ASSERT_TRUE(FramesUntil([] { return SceneManager::ActiveSceneName() == GAME_SCENE_NAME; }));
    Frames(2);
    // The record came back: its heart points and mode, and no opening narrative.
    ASSERT_NE(testing::InScene<CharacterSpawner>(), nullptr);
    EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 42);
    EXPECT_EQ(SaveManager::Instance()->GetCurrentMode(), GameplayMode::Modern);
    ASSERT_NE(testing::InScene<EventPanelController>(), nullptr);
    EXPECT_FALSE(testing::InScene<EventPanelController>()->IsPanelActive());
    EXPECT_FALSE(Logged("加载存档槽位"));
}

TEST_F(StartMenuTest, RestartClearsTheGameInMemoryAndAsksForTheMode) {
    OpenStartMenu();
    SaveSlot(1);
    ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(1));
    SaveManager::PendingNewGameSlot = 3;
    menu->RefreshMainButtonState();
    ASSERT_TRUE(Click(RESTART_BUTTON));
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveData(), nullptr);
    EXPECT_EQ(SaveManager::PendingNewGameSlot, -1);
    EXPECT_FALSE(menu->pendingNewGameSlot.has_value());
    EXPECT_TRUE(Shown(MODE_PANEL));
}

TEST_F(StartMenuTest, AnEmptySlotStartsAFreshGameInTheChosenMode) {
    OpenStartMenu();
    SaveSlot(1);
    // The game an ending left in memory must not come back.
    SaveData running;
    running.gameplayMode = GameplayMode::Classic;
    running.teamMembers = {"墨川"};
    running.characterStates = {{"墨川", 3, 1}};
    LoadRecord(*SaveManager::Instance(), running, 1);
    menu->RefreshMainButtonState();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_NE(menu->currentSavePanel.Get(), nullptr);

    ASSERT_TRUE(Click(SlotRow(2)));
    EXPECT_EQ(menu->currentSavePanel.Get(), nullptr);
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveData(), nullptr);
    EXPECT_EQ(SaveManager::PendingNewGameSlot, 2);
    ASSERT_EQ(ModePanels(), 1);
    ASSERT_TRUE(Click(MODERN));
    EXPECT_EQ(SaveManager::PendingNewGameSlot, 2);
    EXPECT_EQ(SaveManager::PendingNewGameMode, GameplayMode::Modern);
    EXPECT_FALSE(menu->pendingNewGameSlot.has_value());
    EXPECT_FALSE(Find(MENU)->ActiveSelf()) << "the menu hides for the video";

    ASSERT_TRUE(FramesUntil([this] { return Find(VIDEO) != nullptr; }, 10));
    VideoPlayer* player = Find(VIDEO)->GetComponent<VideoPlayer>();
    ASSERT_TRUE(FramesUntil([&] { return player->IsPlaying(); }));
    ASSERT_TRUE(Click(std::string(VIDEO) + "/SkipButton"));
    PlayIntoTheGameScene();
    EXPECT_EQ(SaveManager::Instance()->GetCurrentMode(), GameplayMode::Modern);
    // A new game: full heart points, the opening narrative on the panel.
    EventPanelController* panel = testing::InScene<EventPanelController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsPanelActive());
    EXPECT_TRUE(panel->descriptionText->text().starts_with("雨是从黄昏开始下的"));
    // The first save (the first event shown) makes the record in the chosen mode.
    SaveManager::Instance()->SaveToSlot(0);
    ASSERT_NE(SaveManager::Instance()->CurrentSaveData(), nullptr);
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveData()->gameplayMode, GameplayMode::Modern);
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveData()->characterStates.front().currentHp,
              testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"));
    EXPECT_NE(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 3);
}

TEST_F(StartMenuTest, ASecondModeSelectionIsIgnored) {
    OpenStartMenu();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    Node* panel = Find(MODE_PANEL);
    menu->OpenModeSelectionPanel();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    EXPECT_EQ(ModePanels(), 1);
    EXPECT_EQ(menu->currentModeSelectionPanel.Get(), panel);

    // Two choices in one frame (a double tap) start one game, in the first mode.
    ASSERT_TRUE(Click(CLASSIC));
    panel->GetComponent<ModeSelectionPanel>()->SelectMode(GameplayMode::Modern);
    EXPECT_EQ(SaveManager::PendingNewGameMode, GameplayMode::Classic);
    Frames(1);
    EXPECT_EQ(CountChildren(runtime().PersistentRoot(), "NewGameSequence"), 1);
    EXPECT_EQ(CountChildren(Find("MainCanvas"), "VideoPlayer"), 1);
}

TEST_F(StartMenuTest, BackingOutOfTheModeSelectionKeepsTheMenu) {
    OpenStartMenu();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_TRUE(Click(std::string(MODE_PANEL) + "/Frame/CloseButton"));
    Frames(1);
    EXPECT_EQ(Find(MODE_PANEL), nullptr);
    EXPECT_TRUE(Shown(MAIN_BUTTON));
    ASSERT_TRUE(Click(MAIN_BUTTON));
    EXPECT_TRUE(Shown(MODE_PANEL));
}

TEST_F(StartMenuTest, TheGameSceneWaitsBehindTheOpeningVideoUntilItIsSkipped) {
    OpenStartMenu();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_TRUE(Click(CLASSIC));
    ASSERT_NE(menu->sceneLoadOperation, nullptr);
    EXPECT_FALSE(menu->sceneLoadOperation->allowActivation);
    auto* controller = Find(VIDEO)->GetComponent<VideoPlayerController>();
    VideoPlayer* player = Find(VIDEO)->GetComponent<VideoPlayer>();
    ASSERT_TRUE(FramesUntil([&] { return player->IsPlaying(); }));
    RunSeconds(0.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_START_SCENE_NAME);
    EXPECT_TRUE(controller->canSkip);
    EXPECT_TRUE(Shown("MainCanvas/VideoPlayer/SkipButton"));

    ASSERT_TRUE(Click("MainCanvas/VideoPlayer/SkipButton"));
    Frames(1);
    EXPECT_TRUE(controller->isFrozen);
    PlayIntoTheGameScene();
    EXPECT_FALSE(Logged("开场视频文件不存在"));
    EXPECT_EQ(Find("NewGameSequence"), nullptr) << "the sequence's host is gone";
    EXPECT_EQ(Find("MainCanvas/VideoPlayer"), nullptr);
    ASSERT_NE(testing::InScene<EventPanelController>(), nullptr);
    EXPECT_TRUE(testing::InScene<EventPanelController>()->IsPanelActive());
}

// The same new game with the keyboard alone: Escape backs out of the mode selection,
// 2 chooses the second mode, Space skips the opening video.
TEST_F(StartMenuTest, TheKeyboardBacksOutChoosesTheModeAndSkipsTheVideo) {
    KeyDispatcher::Install();
    auto press = [this](const char* key) {
        Input::RaiseKeyDown({key});
        Frames(1);
    };
    OpenStartMenu();
    ASSERT_TRUE(Click(MAIN_BUTTON));
    RunSeconds(0.5);  // slid in
    press("Escape");
    EXPECT_EQ(Find(MODE_PANEL), nullptr);
    EXPECT_TRUE(Shown(MAIN_BUTTON));

    ASSERT_TRUE(Click(MAIN_BUTTON));
    RunSeconds(0.5);
    press("3");  // two modes only: nothing
    EXPECT_TRUE(Shown(MODE_PANEL));
    press("2");
    EXPECT_EQ(SaveManager::PendingNewGameMode, GameplayMode::Modern);
    auto* controller = Find(VIDEO)->GetComponent<VideoPlayerController>();
    VideoPlayer* player = Find(VIDEO)->GetComponent<VideoPlayer>();
    ASSERT_TRUE(FramesUntil([&] { return player->IsPlaying(); }));
    RunSeconds(0.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_START_SCENE_NAME);
    press("Space");
    EXPECT_TRUE(controller->isFrozen);
    PlayIntoTheGameScene();
    EXPECT_EQ(Find(VIDEO), nullptr);
}

TEST_F(StartMenuTest, AMissingOpeningVideoLoadsTheGameSceneAtOnce) {
    OpenStartMenu();
    const auto copy = VideoFileManager::Instance()->persistentVideoDir / "GameStart.mp4";
    ASSERT_TRUE(std::filesystem::remove(copy));
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_TRUE(Click(CLASSIC));
    EXPECT_TRUE(Logged("开场视频文件不存在，直接加载场景"));
    EXPECT_EQ(menu->currentVideoObj.Get(), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
}

// On a first launch the menu is up while the opening video is still being copied; a
// player quick enough to start then gets the video once it is in place, not an error.
TEST_F(StartMenuTest, AStartBeforeTheOpeningVideoIsCopiedWaitsForTheCopy) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_START_SCENE_NAME));
    menu = Find(MENU)->GetComponent<StartMenuUI>();
    ASSERT_NE(VideoFileManager::Instance(), nullptr);
    ASSERT_FALSE(VideoFileManager::Instance()->MinimalReady);
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_TRUE(Click(CLASSIC));
    ASSERT_TRUE(FramesUntil([] { return VideoFileManager::Instance()->MinimalReady; }));
    ASSERT_TRUE(FramesUntil([&] { return Find(VIDEO) != nullptr; }));
    VideoPlayer* player = Find(VIDEO)->GetComponent<VideoPlayer>();
    EXPECT_TRUE(FramesUntil([&] { return player->IsPlaying(); }));
    EXPECT_FALSE(Logged("开场视频文件不存在"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_START_SCENE_NAME);
}

TEST_F(StartMenuTest, TemplatesWithoutTheirComponentsAreReported) {
    OpenStartMenu();
    Templates::Register("Tests/Bare", [](Node* parent) { return ui::CreateRect(parent, "Bare"); });
    menu->modeSelectionTemplate = "Tests/Bare";
    ASSERT_TRUE(Click(MAIN_BUTTON));
    EXPECT_TRUE(Logged("模式选择面板预制体缺少 ModeSelectionPanel 脚本！"));
    EXPECT_EQ(menu->currentModeSelectionPanel.Get(), nullptr);
    EXPECT_TRUE(Shown(MAIN_BUTTON));

    // A video template without its controller: no video, the game scene comes in.
    menu->modeSelectionTemplate = MODE_SELECTION_TEMPLATE;
    menu->videoPlayerTemplate = "Tests/Bare";
    ASSERT_TRUE(Click(MAIN_BUTTON));
    ASSERT_TRUE(Click(CLASSIC));
    EXPECT_TRUE(Logged("视频预制体缺少 VideoPlayerController"));
    PlayIntoTheGameScene();
}

TEST_F(StartMenuTest, TheExitButtonEndsTheProgram) {
    OpenStartMenu();
    EXPECT_FALSE(Application::IsQuitRequested());
    ASSERT_TRUE(Click("MainCanvas/StartMenu/Buttons/ExitButton"));
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(StartMenuTest, TheModeSwitchShowsOnlyInTheGameSceneWithTheRunningMode) {
    OpenStartMenu();
    // One on a root that outlives scenes: hidden here, shown in the game scene.
    Node* overlay = ui::CreateCanvas(runtime().PersistentRoot(), "Overlay");
    Node* control = Templates::Instantiate(MODE_SWITCH_TEMPLATE, overlay);
    Frames(1);
    EXPECT_FALSE(control->ActiveSelf());

    SaveManager::PendingNewGameMode = GameplayMode::Modern;
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
    EXPECT_TRUE(control->ActiveSelf());
    Image* icon = control->FindChild("SwitchButton")->GetComponent<Image>();
    EXPECT_EQ(icon->sprite, MODERN_MODE_SPRITE);
    SaveManager::Instance()->SaveToSlot(0);  // as the first event shown does
    ASSERT_NE(SaveManager::Instance()->CurrentSaveData(), nullptr);
    ASSERT_TRUE(Click("Overlay/ModeSwitch/SwitchButton"));
    EXPECT_EQ(SaveManager::Instance()->GetCurrentMode(), GameplayMode::Classic);
    EXPECT_EQ(icon->sprite, CLASSIC_MODE_SPRITE);
    // The game scene's own one follows the same announcement.
    Image* own = Find("MainCanvas/ModeSwitch/SwitchButton")->GetComponent<Image>();
    EXPECT_EQ(own->sprite, CLASSIC_MODE_SPRITE);

    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_START_SCENE_NAME));
    EXPECT_FALSE(control->ActiveSelf());
}

}  // namespace
}  // namespace lantern::testing
