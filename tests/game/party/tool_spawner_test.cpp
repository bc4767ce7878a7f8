/*
 * Checks tools from the table row to the grid cell: durability limits, breaking and repair,
 * paging, new badges, cell texts and restoring a save. The tests act on the manager that MenuTest
 * starts, then read its state, the ids it reported as removed, or the cells it built. A fake panel
 * takes the place of the repair panel, so a test can accept an offer by calling the stored
 * callback.
 */
#include "game/party/tool_spawner.h"

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/party/panel_contracts.h"
#include "game/party/tool_grid_item.h"
#include "menu_fixture.h"

namespace lantern::testing {
namespace {

// Records what the manager hands to a repair panel. The members are static because the manager
// creates the panel itself and the test holds no pointer to it.
struct FakeRepairPanel : Component, ToolRepairPanelSetup {
    // The repair count passed with each offer, in order. It outlives a test, so UseUpRepairPanels
    // clears it.
    static inline std::vector<int> counts;
    // Callbacks of the latest offer; a new offer replaces them.
    static inline std::function<void()> cancel, success;
    void Setup(const std::string&, int repairCount, std::function<void()> onCancel,
               std::function<void()> onRepairSuccess) override {
        counts.push_back(repairCount);
        cancel = std::move(onCancel);
        success = std::move(onRepairSuccess);
    }
};

class ToolSpawnerTest : public MenuTest {
protected:
    void SetUp() override {
        // Has to run first: `tools` is null until the base fixture has built the menu.
        MenuTest::SetUp();
        removed.clear();
        removedConnection = tools->OnToolRemoved.Subscribe(
            [this](const std::string& id) { removed.push_back(id); });
    }
    // Puts the fake under the repair panel's template name. Call it before a tool breaks, since
    // the panel is created at the break. PartyTest clears the templates afterwards.
    void UseUpRepairPanels() {
        FakeRepairPanel::counts.clear();
        Templates::Register("Prefabs/ToolRepairPanel", [](Node* parent) {
            Node* node = parent->AddChild("Repair");
            node->AddComponent<FakeRepairPanel>();
            return node;
        });
    }
    std::vector<std::string> removed;
    // Declared after `removed`, so it is destroyed before the vector its callback writes to.
    Connection removedConnection;
};

TEST_F(ToolSpawnerTest, MaximumDurabilityAndClamping) {
    struct Case {
        const char* id;
        float set;
        float stored;
    };
    const Case cases[] = {
        {"t3", 10, 3},       // above the maximum
        {"t3", 2.5f, 2.5f},  // in range
        {"tempty", 5, 1},    // empty text: maximum 1
        {"tbad", 5, 1},      // not a number: maximum 1
        {"thalf", 5, 2.5f},  // a fractional maximum
        {"tendless", 5, 1},  // "不限" is no number either: maximum 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The second t3 case adds a tool that is already owned; the value set next decides the
        // result either way.
        tools->AddTool(c.id);
        tools->SetToolCurrentDurability(c.id, c.set);
        EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability(c.id), c.stored);
    }
    // Never set, so it shows that a new tool starts at its maximum.
    tools->AddTool("t5");
    EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability("t5"), 5);
}

TEST_F(ToolSpawnerTest, DurabilityThreeBreaksOnTheThirdUse) {
    // No template has this name, so a break of a tool that can crack ends in the logged removal
    // instead of an offer.
    tools->repairPanelTemplate = "Prefabs/NoSuchRepairPanel";
    tools->AddTool("tplain");  // durability 2, does not crack
    tools->AddTool("t3");      // cracks, but no repair template: destroyed
    // 3 to 2 to 1: still owned after two uses, and the third reaches 0.
    tools->ModifyToolCurrentDurability("t3", -1);
    tools->ModifyToolCurrentDurability("t3", -1);
    EXPECT_TRUE(tools->HasTool("t3"));
    tools->ModifyToolCurrentDurability("t3", -1);
    EXPECT_FALSE(tools->HasTool("t3"));
    EXPECT_TRUE(Logged("RepairPanelPrefab 未赋值，直接销毁工具"));
    // A value below zero breaks the tool just as 0 does.
    tools->SetToolCurrentDurability("tplain", -4);
    EXPECT_FALSE(tools->HasTool("tplain"));
    EXPECT_EQ(removed, (std::vector<std::string>{"t3", "tplain"}));  // once each
    EXPECT_TRUE(Logged("工具 tplain 已损毁消失"));
}

TEST_F(ToolSpawnerTest, RepairPathUpToThreeCracksThenDestroyed) {
    UseUpRepairPanels();
    tools->AddTool("t3");
    for (int repair = 0; repair < 3; ++repair) {
        tools->SetToolCurrentDurability("t3", 0);  // break
        // Stops the test here if no offer came, because the success callback would then be empty
        // or left from an earlier round.
        ASSERT_TRUE(tools->IsRepairing("t3"));
        tools->SetToolCurrentDurability("t3", -1);  // ignored while the offer is open
        tools->RemoveTool("t3");                    // refused while the offer is open
        EXPECT_TRUE(tools->HasTool("t3"));
        // Accepting leaves durability 1, not the full 3, and raises the count, so the three offers
        // carry 0, 1 and 2.
        FakeRepairPanel::success();
        EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability("t3"), 1);
        EXPECT_EQ(tools->GetToolRepairCount("t3"), repair + 1);
    }
    EXPECT_EQ(FakeRepairPanel::counts, (std::vector<int>{0, 1, 2}));
    tools->ShowToolList();
    auto* item = tools->cellParent->Child(0)->GetComponent<ToolGridItem>();
    ASSERT_NE(item, nullptr);
    // Three repairs light the third crack image, index 2.
    EXPECT_TRUE(item->crackImages[2]->ActiveSelf());
    // From 1 to 0 with three repairs used up: the tool goes without an offer, and `counts` stays
    // at three.
    tools->ModifyToolCurrentDurability("t3", -1);  // fourth break: no panel
    EXPECT_FALSE(tools->HasTool("t3"));
    EXPECT_EQ(FakeRepairPanel::counts.size(), 3u);
}

TEST_F(ToolSpawnerTest, SevenToolsOverThreePages) {
    // Three cells to a page: 3 + 3 + 1.
    for (const char* id : {"t3", "tplain", "tempty", "tbad", "t5", "t6", "t7"})
        tools->AddTool(id);
    EXPECT_EQ(tools->TotalPages(), 3);
    tools->ShowToolList(2);
    EXPECT_EQ(ToolCells(), 1);
    // Paging wraps at both ends: right from page 2 gives 0, left from 0 gives 2.
    tools->PageRight();
    EXPECT_EQ(tools->CurrentPage(), 0);
    EXPECT_EQ(ToolCells(), 3);
    tools->PageLeft();
    EXPECT_EQ(tools->CurrentPage(), 2);
    // t7 was alone on page 2. Without it two pages remain, and the view falls back to the full
    // page 1.
    tools->RemoveTool("t7");
    EXPECT_EQ(tools->CurrentPage(), 1);
    EXPECT_EQ(ToolCells(), 3);
}

TEST_F(ToolSpawnerTest, BadgesShowOnceAndTheRedDotGoesOut) {
    tools->AddTool("t3");
    EXPECT_TRUE(Visible("Bar/ToolButton/RedDot"));
    tools->ShowToolList();
    auto* item = tools->cellParent->Child(0)->GetComponent<ToolGridItem>();
    EXPECT_TRUE(item->newBadge->ActiveSelf());
    // Building the list clears the flags, which puts out the red dot, but the badge in the cell
    // just built stays until the next rebuild.
    EXPECT_FALSE(Visible("Bar/ToolButton/RedDot"));
    EXPECT_EQ(item->nameText->text(), "手电筒");
    EXPECT_EQ(item->increaseText->text(), "使用后观察类事件成功率提升20%");
    EXPECT_FLOAT_EQ(item->durabilityBar->maxValue, 3);
    tools->ShowToolList();
    // The first list's cell is still attached, badge and all, because no frame has run; LiveChild
    // skips it.
    Node* cell = LiveChild(tools->cellParent.Get(), 0);
    EXPECT_FALSE(cell->GetComponent<ToolGridItem>()->newBadge->ActiveSelf());
}

TEST_F(ToolSpawnerTest, GridCellTexts) {
    struct Case {
        const char* id;
        bool bonusShown;
        const char* description;
        bool formatWarning;
    };
    const Case cases[] = {
        {"tplain", true, "暂无描述", false},
        {"tempty", false, "结实", false},  // "12.5" is not whole
        {"tbad", false, "旧物", true},     // no attribute; durability "很久"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        tools->AddTool(c.id);
    }
    tools->ShowToolList();
    // All three tools fit on one page and keep the order they were added in, so cell i belongs to
    // cases[i].
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        Node* cell = tools->cellParent->Child(i);
        auto* item = cell->GetComponent<ToolGridItem>();
        EXPECT_EQ(item->increaseText->GetNode()->ActiveSelf(), c.bonusShown);
        EXPECT_EQ(item->descriptionText->text(), c.description);
    }
    EXPECT_TRUE(Logged("道具 tbad 的耐久度格式不正确：很久"));
    EXPECT_EQ(ToolGridItem::GetProbabilityWord(95), "极大");
    EXPECT_EQ(ToolGridItem::GetProbabilityWord(70), "很大");
    // 30 is the lowest value for this word; 29 already gets the next one down.
    EXPECT_EQ(ToolGridItem::GetProbabilityWord(30), "一般");
    EXPECT_EQ(ToolGridItem::GetProbabilityWord(29), "很小");
}

// Table values a story author may write by mistake: a fractional maximum sets the bar's
// range, "约十" is no whole number (no bonus text), "不限" is no number (maximum 1, a
// warning naming the tool).
TEST_F(ToolSpawnerTest, GridCellsOfOddTableValues) {
    tools->AddTool("thalf");
    tools->AddTool("tendless");
    tools->ShowToolList();
    auto* half = tools->cellParent->Child(0)->GetComponent<ToolGridItem>();
    auto* endless = tools->cellParent->Child(1)->GetComponent<ToolGridItem>();
    ASSERT_NE(half, nullptr);
    ASSERT_NE(endless, nullptr);
    EXPECT_FLOAT_EQ(half->durabilityBar->maxValue, 2.5f);
    // The bar starts full, with the fractional maximum kept unrounded.
    EXPECT_FLOAT_EQ(half->durabilityBar->value(), 2.5f);
    EXPECT_FALSE(half->increaseText->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(endless->durabilityBar->maxValue, 1);
    EXPECT_FALSE(endless->increaseText->GetNode()->ActiveSelf());
    EXPECT_TRUE(Logged("道具 tendless 的耐久度格式不正确：不限"));
}

TEST_F(ToolSpawnerTest, RestoreRaisesRemovedForEveryOldToolAndFlagsEveryRestoredOne) {
    tools->AddTool("t3");
    tools->AddTool("t5");
    // Clears the flags from adding, so those checked below come from the restore.
    tools->ClearNewToolFlags();
    // t5 is reported as removed although it comes back. The 99 for t6 is cut to its maximum of 4,
    // and "nope" stays owned without a table row.
    tools->RestoreFromSaveData({"t5", "t6", "nope"}, {{"t5", 2, 1}, {"t6", 99, 0}});
    EXPECT_EQ(removed, (std::vector<std::string>{"t3", "t5"}));
    EXPECT_EQ(tools->GetOwnedToolIDs(), (std::vector<std::string>{"t5", "t6", "nope"}));
    EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability("t5"), 2);
    EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability("t6"), 4);
    EXPECT_EQ(tools->GetToolRepairCount("t5"), 1);
    EXPECT_TRUE(tools->IsNewTool("t5") && tools->IsNewTool("t6"));
    ToolSpawner::SaveSlice slice = tools->CaptureForSaveData();
    ASSERT_EQ(slice.toolStates.size(), 3u);
    EXPECT_FLOAT_EQ(slice.toolStates[2].currentDurability, 0);  // no row: saved as 0
}

}  // namespace
}  // namespace lantern::testing
