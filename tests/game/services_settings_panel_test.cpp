// The settings gear and panel on the persistent UI root, over the real audio manager,
// save manager and templates: the sliders and the stored volumes, the buttons that exist
// in the game scene only, the save panel it opens, the quit question that saves first,
// 回到首页 through the loading scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/platform/input.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_factory.h"
#include "game/core/loading_bridge.h"
#include "game/core/persistent_ui.h"
#include "game/core/scene_names.h"
#include "game/flow/loading_tip_manager.h"
#include "game/flow/save_manager.h"
#include "game/flow/save_panel_ui.h"
#include "game/scenes/game_loading_scene.h"
#include "game/services/audio_manager.h"
#include "game/services/desktop_keys.h"
#include "game/services/exit_game.h"
#include "game/services/settings_button.h"
#include "game/services/settings_panel_ui.h"
#include "game/templates/panel_templates.h"
#include "support/silent_audio_fixture.h"

namespace lantern::testing {
namespace {

constexpr const char* GEAR = "PersistentUI/SettingsButton";
constexpr const char* PANEL = "PersistentUI/SettingsPanelInstance";
// Ends in a slash because the helpers append a control's name to it. The path exists only while
// the panel is open.
constexpr const char* SHEET = "PersistentUI/SettingsPanelInstance/Sheet/Paper/";

// The managers are made once per test, before a scene is entered, and the tests go on using the
// same pointers after scene changes. The gear, the panel and its questions are found by path
// instead, since they come and go.
class SettingsPanelTest : public SilentAudioTest {
protected:
    void SetUp() override {
        SilentAudioTest::SetUp();
        // Templates are registered globally, so the registry is emptied before the game's panels
        // go in and again at the end; a test's own additions do not reach the next test.
        Templates::Clear();
        RegisterPanelTemplates();
        // Two scenes as the game has them; each makes the persistent root if needed.
        SceneManager::Register("GameStart", [](Node* root) { EnsurePersistentUI(root); });
        SceneManager::Register("GameScene", [](Node* root) { EnsurePersistentUI(root); });
        saves = SaveManager::Create(SceneRoot());
        audio = AudioManager::Create(SceneRoot());
        Frames(1);
    }
    void TearDown() override {
        Templates::Clear();
        SceneManager::ClearRegistry();
        // The quit request is process-wide. Left set, it would fail the next test that expects no
        // quit.
        Application::ClearQuitRequest();
        SilentAudioTest::TearDown();
    }
    // Loads at once and gives the new scene one frame. SceneManager::LoadScene, used to change
    // scenes with the panel open, is followed by two frames instead.
    void Enter(const char* scene) {
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(scene));
        Frames(1);
    }
    SettingsButton* Gear() { return Find(GEAR)->GetComponent<SettingsButton>(); }
    std::string GearIcon() { return Find(GEAR)->GetComponent<Image>()->sprite; }
    // A closed panel can stay in the tree until the frame that removes it. Treating a node pending
    // destruction as absent makes null mean closed at either moment.
    SettingsPanelUI* Panel() {
        Node* node = Find(PANEL);
        return node && !node->IsDestroyPending() ? node->GetComponent<SettingsPanelUI>() : nullptr;
    }
    Slider* SliderAt(const char* name) {
        return Find(std::string(SHEET) + name)->GetComponent<Slider>();
    }
    // A finger pressed on the slider's middle and dragged past its right end.
    void DragToRightEnd(const char* name) {
        Rect r = Find(std::string(SHEET) + name)->GetComponent<RectTransform>()->CanvasRect();
        const float y = r.y + r.height / 2;
        PointerRouter::PointerDown({r.x + r.width / 2, y});
        Frames(1);
        PointerRouter::PointerMove({r.x + r.width + 80, y});
        Frames(1);
        PointerRouter::PointerUp({r.x + r.width + 80, y});
        Frames(1);
    }
    // Asks whether the button is active, not whether it exists: a hidden button is still in the
    // tree, and the panel must be open or Find has nothing to return.
    bool Shown(const char* button) {
        return Find(std::string(SHEET) + button)->ActiveInHierarchy();
    }

    SaveManager* saves = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(SettingsPanelTest, TheGearOpensAndClosesThePanelAndItsIconFollows) {
    Enter("GameScene");
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_selected");
    // The gear is drawn over the panel it opened, so it can close it again.
    EXPECT_EQ(Find(GEAR)->SiblingIndex() + 1, static_cast<int>(Find(GEAR)->Parent()->ChildCount()));
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");
    // Closed by its background: the gear hears of it.
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    // A point outside the paper, so the tap lands on the panel's background. This way of closing
    // does not pass through the gear, which must still reset its icon and drop its reference.
    TapAt(20, 1060);
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");
    EXPECT_EQ(Gear()->CurrentPanel(), nullptr);
}

// The × at the sheet's top right, as on the backlog: a tap on it closes the panel, in the
// game and on the start menu (whose sheet is shorter), and the gear hears of it.
TEST_F(SettingsPanelTest, ItsCloseButtonClosesThePanelInEveryScene) {
    for (const char* scene : {"GameScene", "GameStart"}) {
        SCOPED_TRACE(scene);
        Enter(scene);
        ASSERT_TRUE(Click(GEAR));
        Frames(1);
        ASSERT_NE(Panel(), nullptr);
        Node* close = Find(std::string(SHEET) + "CloseButton");
        ASSERT_NE(close, nullptr);
        const Rect box = close->GetComponent<RectTransform>()->CanvasRect();
        const Rect sheet =
            Find(std::string(PANEL) + "/Sheet/Paper")->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_GT(box.x + box.width / 2, sheet.x + sheet.width * 0.9f) << "at the right";
        EXPECT_LT(box.y + box.height / 2, sheet.y + 120) << "at the top";
        TapAt(box.x + box.width / 2, box.y + box.height / 2);
        Frames(1);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");
        EXPECT_EQ(Gear()->CurrentPanel(), nullptr);
    }
}

TEST_F(SettingsPanelTest, TheMusicSliderMovedToItsEndStoresOneAndShowsItAgain) {
    // Three different values, so a slider wired to the wrong channel shows up.
    audio->SetMusicVolume(0.25f);
    audio->SetSFXVolume(0.5f);
    audio->SetVoiceVolume(0.75f);
    Enter("GameScene");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    // Shown as stored, and showing them writes nothing.
    SettingsStore::SetFloat(AudioManager::MUSIC_VOL_KEY, 0.2f);
    EXPECT_FLOAT_EQ(SliderAt("MusicSlider")->value(), 0.25f);
    EXPECT_FLOAT_EQ(SliderAt("SFXSlider")->value(), 0.5f);
    EXPECT_FLOAT_EQ(SliderAt("VoiceSlider")->value(), 0.75f);
    // The label shows the value times 100: 0.25 gives "25", and 1 gives "100" further down.
    EXPECT_EQ(LabelText(std::string(SHEET) + "MusicSliderValue"), "25");
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioManager::MUSIC_VOL_KEY), 0.2f);

    DragToRightEnd("MusicSlider");
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 1.0f);
    SettingsStore::Reload();  // what is on disk, not only in memory
    // The store held 0.2 before the drag, so the 1 read back from disk can come only from the
    // drag.
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioManager::MUSIC_VOL_KEY), 1.0f);
    EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.5f);  // the others untouched

    ASSERT_TRUE(Click(GEAR));  // closed …
    Frames(1);
    ASSERT_TRUE(Click(GEAR));  // … and opened again
    Frames(1);
    // The reopened panel takes its value from the audio manager, so the slider starts at the end
    // it was dragged to.
    EXPECT_FLOAT_EQ(SliderAt("MusicSlider")->value(), 1.0f);
    EXPECT_EQ(LabelText(std::string(SHEET) + "MusicSliderValue"), "100");
}

TEST_F(SettingsPanelTest, TheOtherSlidersSetTheirOwnChannels) {
    Enter("GameScene");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    // SetValue takes effect within the call: manager and store are both checked without a frame
    // between.
    SliderAt("SFXSlider")->SetValue(0.4f);
    SliderAt("VoiceSlider")->SetValue(0.6f);
    EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->GetVoiceVolume(), 0.6f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioManager::SFX_VOL_KEY), 0.4f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioManager::VOICE_VOL_KEY), 0.6f);
    // Nothing was stored for the music, so it stays at its default of 1; the other two sliders did
    // not reach it.
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 1.0f);
}

TEST_F(SettingsPanelTest, QuitAndSaveButtonsExistInTheGameSceneOnly) {
    Enter("GameStart");
    // Kept to compare by address later: a root rebuilt by the second scene would be found at the
    // same path but be another node.
    Node* persistent = Find("PersistentUI");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    EXPECT_FALSE(Shown("QuitGameButton"));
    EXPECT_FALSE(Shown("OpenSavePanelButton"));
    EXPECT_TRUE(Shown("MusicSlider"));
    // The game scene loads with the panel still open: the buttons appear.
    SceneManager::LoadScene("GameScene");
    Frames(2);
    EXPECT_EQ(Find("PersistentUI"), persistent);  // the same root, carried over
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Shown("QuitGameButton"));
    EXPECT_TRUE(Shown("OpenSavePanelButton"));
    // And back to the start menu: they go again.
    SceneManager::LoadScene("GameStart");
    Frames(2);
    EXPECT_FALSE(Shown("QuitGameButton"));
}

TEST_F(SettingsPanelTest, TheSavePanelClosesTheSettingsPanelAndResetsTheGear) {
    Enter("GameScene");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    // Fetched before the click, because the click closes this panel and Panel() then returns null.
    SettingsPanelUI* settings = Panel();
    ASSERT_TRUE(Click(std::string(SHEET) + "OpenSavePanelButton"));
    // Read before the frame runs, while the closing panel can still be asked; `settings` is not
    // used after that.
    Ref<Node> savePanel = settings->CurrentSavePanelInstance();
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");
    ASSERT_TRUE(savePanel);
    // The save panel hangs on the persistent root, not under the settings panel, which would take
    // it along when it closes.
    EXPECT_EQ(savePanel->Parent(), Find("PersistentUI"));
    EXPECT_TRUE(savePanel->GetComponent<SavePanelUI>()->showOverwriteButtons);
    // Slot 0 offers no overwrite button; it is the slot that quitting writes. Slots 1 to 3 do
    // offer one.
    EXPECT_FALSE(Find("PersistentUI/SavePanel/Sheet/Paper/Overwrite0")->ActiveInHierarchy());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(Find("PersistentUI/SavePanel/Sheet/Paper/Overwrite" + std::to_string(i))
                        ->ActiveInHierarchy());
}

TEST_F(SettingsPanelTest, ConfirmingQuitWritesSlotZeroBeforeTheAppEnds) {
    Enter("GameScene");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    // Cancelled: nothing written, nothing ended.
    ASSERT_TRUE(Click(std::string(SHEET) + "QuitGameButton"));
    // No frame is needed between the two clicks: the question is built inside the first one.
    ASSERT_TRUE(Click("PersistentUI/ConfirmPanel/Card/Paper/CancelButton"));
    Frames(1);
    EXPECT_EQ(Find("PersistentUI/ConfirmPanel"), nullptr);
    // The panel must forget the cancelled question as well, so that the quit button can open a new
    // one.
    EXPECT_EQ(Panel()->CurrentConfirmPanel(), nullptr);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_TRUE(saves->GetAllSaveSlotsInfo()[0].isEmpty);
    // Confirmed: slot 0 is on disk by the time the quit is asked for.
    ASSERT_TRUE(Click(std::string(SHEET) + "QuitGameButton"));
    bool savedBeforeQuit = false;
    // The hook looks for the save file at the moment the quit line is logged. A check after the
    // click would show that both happened, but not which came first.
    ScopedLogHook hook([&](const LogLine& line) {
        if (line.message == "应用程序退出") savedBeforeQuit = FileExists(saves->GetSaveFilePath(0));
    });
    ASSERT_TRUE(Click("PersistentUI/ConfirmPanel/Card/Paper/ConfirmButton"));
    // Save and quit request both happen inside the click, before another frame, so nothing can
    // come between them.
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(savedBeforeQuit);
    EXPECT_FALSE(saves->GetAllSaveSlotsInfo()[0].isEmpty);
    Frames(1);
    EXPECT_EQ(Find("PersistentUI/ConfirmPanel"), nullptr);  // it closes itself
}

// 回到首页 asks first; cancelled, the game goes on unsaved; confirmed, slot 0 is on disk
// before the scene changes, and the loading scene (with its two-second floor) leads to
// the start menu, the settings panel left behind.
TEST_F(SettingsPanelTest, ConfirmingReturnHomeWritesSlotZeroAndTheLoadingSceneLeadsHome) {
    RegisterGameLoadingScene();
    LoadingTipManager::Reset();
    LoadingBridge::Clear();
    Enter("GameScene");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    ASSERT_TRUE(Shown("ReturnHomeButton"));
    constexpr const char* QUESTION = "PersistentUI/ConfirmReturnHomePanel/Card/Paper/";

    ASSERT_TRUE(Click(std::string(SHEET) + "ReturnHomeButton"));
    ASSERT_NE(Find(QUESTION), nullptr);
    ASSERT_TRUE(Click(std::string(QUESTION) + "CancelButton"));
    Frames(1);
    EXPECT_EQ(Find("PersistentUI/ConfirmReturnHomePanel"), nullptr);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_TRUE(saves->GetAllSaveSlotsInfo()[0].isEmpty);

    ASSERT_TRUE(Click(std::string(SHEET) + "ReturnHomeButton"));
    ASSERT_TRUE(Click(std::string(QUESTION) + "ConfirmButton"));
    // Handed to the writer before the scene changes (a slot's read waits for it).
    EXPECT_FALSE(saves->GetAllSaveSlotsInfo()[0].isEmpty);
    EXPECT_TRUE(FileExists(saves->GetSaveFilePath(0)));
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
    EXPECT_NE(Find("LoadingCanvas"), nullptr);
    EXPECT_EQ(Panel(), nullptr) << "the panel does not follow the player";
    RunSeconds(1.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME) << "the floor holds";
    // The scene's preparation runs on the reader thread: frames until it is done.
    for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != GAME_START_SCENE_NAME; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_START_SCENE_NAME);
    EXPECT_EQ(Find("LoadingCanvas"), nullptr);
    EXPECT_FALSE(Application::IsQuitRequested());
    Storage::WaitForPendingReads();
    LoadingBridge::Clear();
    LoadingTipManager::Reset();
}

// Escape with nothing open asks the gear; on the open panel it is the ×'s tap,
// on a question its cancel (the panel below stays), on the save panel its ×; on a
// save panel's own question it cancels that question only.
TEST_F(SettingsPanelTest, EscapeOpensTheSettingsAndClosesWhatIsOnTop) {
    // The key handling is not part of the scenes registered here, so the test creates it itself.
    DesktopKeys::CreateProcessWide();
    // One key press, then the frame in which a closed panel leaves the tree.
    auto press = [this] {
        Input::RaiseKeyDown({"Escape"});
        Frames(1);
    };
    Enter("GameScene");
    press();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_selected");
    press();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");

    press();
    ASSERT_TRUE(Click(std::string(SHEET) + "QuitGameButton"));
    Frames(1);
    ASSERT_NE(Find("PersistentUI/ConfirmPanel"), nullptr);
    // Two things are open now, the question above the settings, and one press may close only the
    // upper one.
    press();
    EXPECT_EQ(Find("PersistentUI/ConfirmPanel"), nullptr);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_TRUE(saves->GetAllSaveSlotsInfo()[0].isEmpty);
    ASSERT_NE(Panel(), nullptr) << "the question goes, the settings stay";

    ASSERT_TRUE(Click(std::string(SHEET) + "OpenSavePanelButton"));
    Frames(1);
    ASSERT_NE(Find("PersistentUI/SavePanel"), nullptr);
    // The question is a child of the save panel this time, so the next press must find it there
    // and leave the save panel open.
    ASSERT_TRUE(Click("PersistentUI/SavePanel/Sheet/Paper/Overwrite2"));
    Frames(1);
    ASSERT_NE(Find("PersistentUI/SavePanel/ConfirmOverwritePanel"), nullptr);
    press();
    EXPECT_EQ(Find("PersistentUI/SavePanel/ConfirmOverwritePanel"), nullptr);
    EXPECT_TRUE(saves->GetAllSaveSlotsInfo()[2].isEmpty) << "cancelled, nothing written";
    ASSERT_NE(Find("PersistentUI/SavePanel"), nullptr);
    press();
    EXPECT_EQ(Find("PersistentUI/SavePanel"), nullptr);
    // The settings panel closed when the save panel opened, and closing the save panel does not
    // bring it back.
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(SettingsPanelTest, MissingPartsAreReportedAndNothingOpens) {
    Enter("GameScene");
    // A name that no template is registered under. The click itself still succeeds, but the gear
    // must keep its normal icon because no panel came of it.
    Gear()->settingsPanelTemplate = "Prefabs/Missing";
    ASSERT_TRUE(Click(GEAR));
    EXPECT_TRUE(Logged("设置面板预制体未赋值"));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");

    Gear()->settingsPanelTemplate = SETTINGS_PANEL_TEMPLATE;
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    SettingsPanelUI* settings = Panel();
    // Two different failures follow: an empty template name, then a template that builds a node
    // without the script the panel needs. Each has its own message, and neither may leave a
    // question behind or quit.
    settings->quitConfirmTemplate.clear();
    settings->OnQuitGameClicked();
    EXPECT_TRUE(Logged("退出确认弹窗预制体未赋值！"));
    // Builds a bare rectangle, which serves as the wrong template for both the quit question and
    // the save panel.
    Templates::Register("Test/Plain", [](Node* parent) { return ui::CreateRect(parent, "Plain"); });
    settings->quitConfirmTemplate = "Test/Plain";
    settings->OnQuitGameClicked();
    EXPECT_TRUE(Logged("退出确认弹窗预制体缺少 ConfirmPanel 脚本！"));
    EXPECT_EQ(settings->CurrentConfirmPanel(), nullptr);
    EXPECT_FALSE(Application::IsQuitRequested());

    settings->savePanelTemplate.clear();
    // With no template there is nothing to switch to, so the settings panel stays. With a wrong
    // one, below, the panel logs the missing script and closes as usual.
    settings->OpenSavePanel();
    EXPECT_TRUE(Logged("存档面板预制体未赋值！"));
    EXPECT_NE(Panel(), nullptr);  // stays open
    settings->savePanelTemplate = "Test/Plain";
    settings->OpenSavePanel();
    EXPECT_TRUE(Logged("SavePanelUI 组件未找到，覆盖按钮不会显示"));
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);  // closes all the same
    EXPECT_EQ(GearIcon(), "Arts/UI/Panels/gear_normal");

    Node* bare = ui::CreateRect(SceneRoot(), "Bare");
    // The check runs as the component is added: the message is expected without a frame.
    bare->AddComponent<SettingsButton>();
    EXPECT_TRUE(Logged("SettingsButton 需要挂在 Button 组件上"));
}

TEST_F(SettingsPanelTest, WithoutAnAudioManagerTheSlidersKeepTheirValuesAndChangeNothing) {
    // Destroyed before the scene is entered, so neither the gear nor the panel ever meets an audio
    // manager.
    audio->GetNode()->Destroy();
    Frames(1);
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    Enter("GameScene");
    ASSERT_TRUE(Click(GEAR));
    Frames(1);
    // 1 is the value the slider has from its template, not one read from the store.
    EXPECT_FLOAT_EQ(SliderAt("MusicSlider")->value(), 1.0f);
    SliderAt("MusicSlider")->SetValue(0.3f);
    // The key must be absent, not merely unchanged: with no manager to take the 0.3, nothing
    // writes it.
    EXPECT_FALSE(SettingsStore::HasKey(AudioManager::MUSIC_VOL_KEY));
}

TEST_F(SettingsPanelTest, OnePersistentRootAndExitGameQuits) {
    Enter("GameScene");
    Node* first = Find("PersistentUI");
    // Bypasses EnsurePersistentUI, which returns the existing root, so that a real second copy is
    // built and has to remove itself.
    Templates::Instantiate(PERSISTENT_UI_TEMPLATE, SceneRoot());  // a stray second copy
    Frames(1);
    EXPECT_EQ(PersistentUI::Instance()->GetNode(), first);
    // The root passed in is only where a new one would be built; an existing one is returned
    // whatever the argument.
    EXPECT_EQ(EnsurePersistentUI(SceneRoot()), first);

    Button* quit = ui::CreateButton(SceneRoot(), "Exit", "退出");
    quit->GetNode()->AddComponent<ExitGame>();
    Frames(1);
    // Adding the component must only listen to the button; the quit comes with the click.
    EXPECT_FALSE(Application::IsQuitRequested());
    ASSERT_TRUE(Click("Exit"));
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace lantern::testing
