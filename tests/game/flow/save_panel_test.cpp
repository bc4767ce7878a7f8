// The save panel over the real save manager and its slot files: every row state in both
// modes, the questions (replaced, cancelled, confirmed), a failed load, the start menu's
// continue, the background close, and the row text with its time format.
#include "game/flow/save_panel_ui.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/storage/atomic_write.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_factory.h"
#include "game/core/loading_bridge.h"
#include "game/flow/confirm_panels.h"
#include "game/flow/save_manager.h"
#include "game/story/location_name_cn.h"
#include "game/templates/panel_templates.h"
#include "support/headless_fixture.h"
#include "support/save_records.h"

namespace lantern::testing {
namespace {

// Clicks through the save panel by node path and checks the row texts, the question panels, the
// loaded record and the scene change. Saved plants slot files, and Open builds the panel from its
// template and runs a frame before the rows are read. Tests that need filled slots write them
// before Open. The showOverwriteButtons flag separates the two modes: off for the start menu, on
// inside the game.
constexpr const char* TIME = "2024-05-01 13:45:10";
constexpr const char* SHOWN_TIME = "2024.05.01 13:45";

class SavePanelTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The template registry is global, so it is emptied before and after each test; templates
        // one test registers do not reach the next.
        Templates::Clear();
        RegisterPanelTemplates();
        canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        saves = SaveManager::Create(SceneRoot());
        saves->clock = [] { return std::string(TIME); };
        LoadingBridge::Clear();
    }
    void TearDown() override {
        Templates::Clear();
        // One test registers a scene builder that captures a local variable by reference. Left in
        // the registry, it would refer to a string that no longer exists.
        SceneManager::ClearRegistry();
        LoadingBridge::Clear();
        HeadlessTest::TearDown();
    }
    // A slot written as the game writes it; `map` none leaves the map name null.
    void Saved(int slot, std::optional<std::string> map, std::string name = "旅程") {
        SaveData record;
        record.saveName = std::move(name);
        record.saveTime = TIME;
        record.currentMapName = std::move(map);
        WriteSlotFile(*saves, slot, record);
    }
    SavePanelUI* Open(bool inGame) {
        Node* node = Templates::Instantiate(SAVE_PANEL_TEMPLATE, canvas);
        panelNode = node;
        auto* panel = node->GetComponent<SavePanelUI>();
        panel->showOverwriteButtons = inGame;  // as the settings panel does, right after
        // The rows take the overwrite flag into account during this frame, so the flag has to be
        // set before it.
        Frames(1);
        return panel;
    }
    std::string Path(const std::string& child) const { return "MainCanvas/SavePanel/" + child; }
    // Slot(2) gives MainCanvas/SavePanel/Sheet/Paper/Slot2.
    std::string Slot(int i) const { return Path("Sheet/Paper/Slot" + std::to_string(i)); }
    std::string Overwrite(int i) const { return Path("Sheet/Paper/Overwrite" + std::to_string(i)); }
    Button* SlotButton(int i) { return Find(Slot(i))->GetComponent<Button>(); }
    bool OverwriteShown(int i) { return Find(Overwrite(i))->ActiveInHierarchy(); }
    std::string RowText(int i) { return LabelText(Slot(i) + "/Text"); }
    ConfirmOverwritePanel* Question(Node* node) {
        return node ? node->GetComponent<ConfirmOverwritePanel>() : nullptr;
    }
    bool PanelOpen() const {
        Node* node = panelNode.Get();
        // Destruction is deferred, so a closed panel's node can still exist for the rest of the
        // frame. Checking the pending mark lets a test see the close right after a click.
        return node && !node->IsDestroyPending();
    }

    Node* canvas = nullptr;
    SaveManager* saves = nullptr;
    // Becomes empty when the node is destroyed, where a plain pointer would dangle.
    Ref<Node> panelNode;
};

std::string Continue(const std::string& place) {
    // The leading std::string is needed because two character pointers cannot be added. The place
    // is inserted as given, so callers pass it already translated: Continue("未知") ends in "存档地点
    // 未知".
    return std::string("继续游戏\n创建日期 ") + SHOWN_TIME + "  存档地点 " + place;
}

TEST_F(SavePanelTest, EveryRowStateInBothModes) {
    Saved(0, "");            // the world map: the town it shows
    Saved(2, "Theater");     // a sub-map: its Chinese name
    Saved(3, std::nullopt);  // no map name at all
    struct Row {
        int slot;
        bool clickable[2];  // start menu, in game
        bool overwrite[2];
        std::string text;
    };
    const Row rows[] = {
        {0, {true, true}, {false, false}, Continue("檐水镇")},
        {1, {true, false}, {false, true}, "新的存档"},
        {2, {true, true}, {false, true}, Continue(LocationNameCN::GetChinese("Theater"))},
        {3, {true, true}, {false, true}, Continue("未知")},
    };
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "in game" : "start menu");
        SavePanelUI* panel = Open(inGame);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.slot);
            EXPECT_EQ(SlotButton(row.slot)->IsInteractable(), row.clickable[inGame]);
            EXPECT_EQ(OverwriteShown(row.slot), row.overwrite[inGame]);
            EXPECT_EQ(RowText(row.slot), row.text);
        }
        panel->CloseSavePanel();
        Frames(1);
    }
    EXPECT_NE(LocationNameCN::GetChinese("Theater"), "Theater");
}

TEST_F(SavePanelTest, WithNoSavesSlotZeroIsClosedAndAnEmptySlotAsksTheStartMenu) {
    std::vector<int> asked;
    // The event belongs to the class, not to one panel, so a listener can subscribe before a panel
    // is open.
    Connection c = SavePanelUI::OnEmptySlotClicked().Subscribe([&](int i) { asked.push_back(i); });
    Open(false);
    // Slot 0 shows the same text as the other empty rows but takes no click, so it is missing from
    // the list of asked slots below.
    EXPECT_FALSE(SlotButton(0)->IsInteractable());
    EXPECT_EQ(RowText(0), "新的存档");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(RowText(i), "新的存档");
        EXPECT_TRUE(Click(Slot(i)));
    }
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(PanelOpen());  // the start menu closes it when it starts the new game
    c.Disconnect();
    // Nobody listening: the click does nothing.
    EXPECT_TRUE(Click(Slot(2)));
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
}

TEST_F(SavePanelTest, StartMenuContinuesASavedSlotThroughTheLoadingScene) {
    std::string built;
    // The builder records that it ran, which shows that the scene was really built and not just
    // requested.
    SceneManager::Register(LoadingBridge::LOADING_SCENE, [&](Node*) { built = "loading"; });
    LoadingBridge::DeathId = "death_01";  // left over from an ending
    Saved(2, "Theater", "第二段旅程");
    Open(false);
    ASSERT_TRUE(Click(Slot(2)));
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "第二段旅程");
    // The record and the target scene are set by the click itself; the loading scene is built in
    // the frame that follows.
    EXPECT_EQ(LoadingBridge::TargetScene, "GameScene");
    EXPECT_FALSE(LoadingBridge::DeathId.has_value());
    Frames(1);
    EXPECT_EQ(built, "loading");
    EXPECT_EQ(SceneManager::ActiveSceneName(), LoadingBridge::LOADING_SCENE);
}

TEST_F(SavePanelTest, InGameSlotZeroLoadsAtOnceAndClosesThePanel) {
    Saved(0, "", "自动");
    SavePanelUI* panel = Open(true);
    ASSERT_TRUE(Click(Slot(0)));
    EXPECT_EQ(panel->CurrentLoadConfirmPanel(), nullptr);  // no question for slot 0
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "自动");
    // No frame has run since the click, so this sees a panel that is marked for destruction.
    EXPECT_FALSE(PanelOpen());
}

TEST_F(SavePanelTest, AnEmptySlotIsFilledThroughItsOverwriteButtonAfterTheQuestion) {
    SavePanelUI* panel = Open(true);
    EXPECT_FALSE(SlotButton(2)->IsInteractable());
    ASSERT_TRUE(Click(Overwrite(2)));
    Node* question = panel->CurrentConfirmPanel();
    ASSERT_NE(question, nullptr);
    // The question hangs under the save panel, so the paths of its buttons below start at the
    // panel.
    EXPECT_EQ(question->Parent(), panelNode.Get());
    // Cancelled first: nothing written.
    ASSERT_TRUE(Click(Path("ConfirmOverwritePanel/Card/Paper/CancelButton")));
    Frames(1);
    EXPECT_EQ(panel->CurrentConfirmPanel(), nullptr);
    EXPECT_TRUE(saves->GetAllSaveSlotsInfo()[2].isEmpty);
    // Then confirmed: the row turns into the continue row at once.
    ASSERT_TRUE(Click(Overwrite(2)));
    // No record was made beforehand; the confirmed save creates one itself.
    ASSERT_TRUE(Click(Path("ConfirmOverwritePanel/Card/Paper/ConfirmButton")));
    Frames(1);
    EXPECT_EQ(panel->CurrentConfirmPanel(), nullptr);
    EXPECT_FALSE(saves->GetAllSaveSlotsInfo()[2].isEmpty);
    // rfind from position 0 can match only at the start, so this is a prefix test and leaves the
    // place at the end of the row open.
    EXPECT_EQ(RowText(2).rfind(std::string("继续游戏\n创建日期 ") + SHOWN_TIME, 0), 0u);
    EXPECT_TRUE(SlotButton(2)->IsInteractable());
    EXPECT_TRUE(PanelOpen());
}

TEST_F(SavePanelTest, ASecondQuestionReplacesTheOpenOne) {
    Saved(1, "");
    Saved(3, "");
    SavePanelUI* panel = Open(true);
    ASSERT_TRUE(Click(Overwrite(1)));
    // Held as Ref so that it can still be asked about after the question has been destroyed.
    Ref<Node> first = panel->CurrentConfirmPanel();
    ASSERT_TRUE(Click(Overwrite(3)));
    Ref<Node> second = panel->CurrentConfirmPanel();
    ASSERT_NE(second.Get(), nullptr);
    EXPECT_NE(first, second);
    // The replaced question is marked at once but removed later; the checks after the next frame
    // find both old references empty.
    EXPECT_TRUE(first->IsDestroyPending());
    // A load question closes the overwrite question, and the other way round.
    ASSERT_TRUE(Click(Slot(1)));
    // The panel forgets the old question immediately, without waiting for its node to go.
    EXPECT_EQ(panel->CurrentConfirmPanel(), nullptr);
    Ref<Node> load = panel->CurrentLoadConfirmPanel();
    ASSERT_NE(load.Get(), nullptr);
    ASSERT_TRUE(Click(Overwrite(3)));
    EXPECT_EQ(panel->CurrentLoadConfirmPanel(), nullptr);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(load);
    // The replacing question saves into its own slot, not the first one's.
    saves->CreateNewSave("当前");
    // The first question was opened for slot 1 and this one for slot 3, so the new name must land
    // in slot 3 while slot 1 keeps the name it was planted with.
    Question(panel->CurrentConfirmPanel())->OnConfirmClicked();
    EXPECT_EQ(saves->GetAllSaveSlotsInfo()[3].saveName, "当前");
    EXPECT_EQ(saves->GetAllSaveSlotsInfo()[1].saveName, "旅程");
}

TEST_F(SavePanelTest, AFailedInGameLoadKeepsThePanelOpenWithTheQuestionClosed) {
    Saved(2, "Theater");
    SavePanelUI* panel = Open(true);
    ASSERT_TRUE(Click(Slot(2)));
    ASSERT_NE(panel->CurrentLoadConfirmPanel(), nullptr);
    // The file turns unreadable between the listing and the answer.
    ASSERT_TRUE(AtomicWrite(saves->GetSaveFilePath(2), "不是存档").ok);
    // The question was opened while the file was still good, so the failure comes only with this
    // answer.
    ASSERT_TRUE(Click(Path("ConfirmLoadPanel/Card/Paper/ConfirmButton")));
    Frames(1);
    EXPECT_TRUE(Logged("加载存档槽位 2 失败"));
    EXPECT_EQ(panel->CurrentLoadConfirmPanel(), nullptr);
    EXPECT_TRUE(PanelOpen());
    // Nothing was loaded earlier in this test, so a failed load must leave no record at all.
    EXPECT_EQ(saves->CurrentSaveData(), nullptr);
}

TEST_F(SavePanelTest, AConfirmedInGameLoadRestoresAndCloses) {
    Saved(2, "Theater", "戏园之夜");
    SavePanelUI* panel = Open(true);
    ASSERT_TRUE(Click(Slot(2)));
    ASSERT_TRUE(Click(Path("ConfirmLoadPanel/Card/Paper/ConfirmButton")));
    // The record is in memory straight after the click; the panel is checked a frame later.
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "戏园之夜");
    Frames(1);
    EXPECT_FALSE(PanelOpen());
    (void)panel;
}

// A slot file that does not read is no empty slot: it says so, takes no tap in either
// mode (it loads nothing and is no place to start a new game), and overwriting it from
// the game asks a question of its own.
TEST_F(SavePanelTest, AnUnreadableSlotSaysSoAndTakesNoTap) {
    ASSERT_TRUE(AtomicWrite(saves->GetSaveFilePath(1), "乱码").ok);
    int emptyClicks = 0;
    Connection c = SavePanelUI::OnEmptySlotClicked().Subscribe([&](int) { ++emptyClicks; });
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame);
        SavePanelUI* panel = Open(inGame);
        EXPECT_EQ(RowText(1), "存档无法读取");
        EXPECT_FALSE(SlotButton(1)->IsInteractable());
        panel->OnSlotClicked(1);  // by hand: refused, naming why
        EXPECT_TRUE(Logged("加载存档槽位 1 失败"));
        EXPECT_EQ(panel->CurrentLoadConfirmPanel(), nullptr);
        if (inGame) {
            EXPECT_TRUE(OverwriteShown(1));
            panel->OnOverwriteClicked(1);
            ConfirmOverwritePanel* question = Question(panel->CurrentConfirmPanel());
            ASSERT_NE(question, nullptr);
            ASSERT_NE(question->messageText.Get(), nullptr);
            EXPECT_EQ(question->messageText.Get()->text(),
                      "存档 1 无法读取。\n存入当前进度？原文件会另行保留。");
        }
        panelNode.Get()->Destroy();
        Frames(1);
    }
    EXPECT_EQ(emptyClicks, 0);
    EXPECT_FALSE(LoadingBridge::TargetScene.has_value());
}

TEST_F(SavePanelTest, TheBackgroundClosesThePanelButTheSheetDoesNot) {
    Open(false);
    TapAt(960, 540);  // on the sheet, between the rows
    Frames(1);
    EXPECT_TRUE(PanelOpen());
    // A point near the corner, outside the sheet, so the tap reaches the background.
    TapAt(20, 20);
    Frames(1);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(SavePanelTest, WithoutItsBackgroundOrQuestionsThePanelSaysSo) {
    // Builds a node that carries the panel component and nothing else: no background, no rows and
    // no question templates set.
    Templates::Register("Test/BarePanel", [](Node* parent) {
        Node* node = ui::CreateRect(parent, "SavePanel");
        node->AddComponent<SavePanelUI>();
        return node;
    });
    Templates::Register("Test/NotAQuestion",
                        [](Node* parent) { return ui::CreateRect(parent, "Plain"); });
    // The slot needs a save, because a click on an empty one would not lead to the load question.
    Saved(2, "");
    auto* panel = Templates::Instantiate("Test/BarePanel", canvas)->GetComponent<SavePanelUI>();
    Frames(1);
    EXPECT_TRUE(Logged("SavePanelUI: 未找到背景 Panel，无法绑定点击关闭。"));
    panel->showOverwriteButtons = true;
    // The handlers are called directly, as this bare panel has no buttons to click.
    panel->OnOverwriteClicked(2);
    EXPECT_TRUE(Logged("覆盖确认面板预制体未赋值！"));
    panel->OnSlotClicked(2);
    EXPECT_TRUE(Logged("读取确认面板预制体未赋值！"));
    // This template exists but its node lacks the question component. That is a second kind of
    // failure with its own messages, and it must not leave the plain node as the current question.
    panel->overwriteConfirmTemplate = "Test/NotAQuestion";
    panel->loadConfirmTemplate = "Test/NotAQuestion";
    panel->OnOverwriteClicked(2);
    EXPECT_TRUE(Logged("ConfirmOverwritePanel 脚本未找到，请检查覆盖确认预制体！"));
    EXPECT_EQ(panel->CurrentConfirmPanel(), nullptr);
    panel->OnSlotClicked(2);
    EXPECT_TRUE(Logged("读取确认面板脚本未找到，请检查预制体！"));
    EXPECT_EQ(panel->CurrentLoadConfirmPanel(), nullptr);
}

TEST(SaveSlotRowText, TimeIsCutToTheMinuteWithDots) {
    // The first 16 of the 19 characters are kept, which drops the seconds, and the dashes become
    // dots.
    EXPECT_EQ(ShortSaveTime("2024-05-01 13:45:10"), "2024.05.01 13:45");
    // Exactly 16 characters: nothing is cut, but the dashes still change.
    EXPECT_EQ(ShortSaveTime("2024-05-01 13:45"), "2024.05.01 13:45");
    EXPECT_EQ(ShortSaveTime("2024-05-01"), "2024-05-01");  // shorter: unchanged
    EXPECT_EQ(ShortSaveTime(""), "");
    // Counted in characters, never cut inside one.
    EXPECT_EQ(ShortSaveTime("二〇二四年五月一日下午一时四十五分十秒"),
              "二〇二四年五月一日下午一时四十五");
    // A default slot summary counts as empty, so it gives the text of a new slot.
    SaveSlotInfo empty;
    EXPECT_EQ(SaveSlotRowText(empty), "新的存档");
}

}  // namespace
}  // namespace lantern::testing
