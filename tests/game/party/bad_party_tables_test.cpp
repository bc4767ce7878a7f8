// Party tables the game cannot use as given (tests/data/bad_party): rows with odd values,
// and no information table at all.  The loaders report each problem once and read the
// rows in a way that keeps death and breaking working.
#include <algorithm>

#include "engine/ui/slider.h"
#include "engine/ui/ui_factory.h"
#include "game/core/save_participant.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_grid_item.h"
#include "game/party/tool_spawner.h"
#include "game/story/character_data.h"
#include "game/story/tool_data.h"
#include "game/templates/party_templates.h"
#include "party_fixture.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

// The content root changes only after the base SetUp has run, so whatever root that step leaves is
// replaced. Clearing the cache then makes the tables come from bad_party and not from anything
// loaded earlier.
class BadPartyTablesTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        Storage::SetContentRoot(LANTERN_TEST_DATA_DIR "/bad_party");
        Resources::ClearCache();
    }
    // Kept out of SetUp so that a test can read a table directly before a menu exists. The
    // templates must be registered before BottomMenu is instantiated by its path, and the new-game
    // reset comes after it so that the menu's spawners exist by then.
    void BuildMenu() {
        RegisterPartyTemplates();
        Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        Templates::Instantiate("Prefabs/BottomMenu", canvas);
        SaveParticipants::ResetAllForNewGame();
        Frames(2);
    }
};

TEST_F(BadPartyTablesTest, NegativeStartingHpReadsAsZeroWithAWarning) {
    const auto table = LoadCharacterTable();
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 3u);
    struct Case {
        const char* id;
        int32_t hp;
        bool warned;
    };
    // role03 is the boundary: its hp is 0 without a warning, so a zero that was not negative
    // counts as ordinary data.
    const Case cases[] = {{"role01", 0, true}, {"role02", 0, true}, {"role03", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto row = std::find_if(table->begin(), table->end(),
                                      [&](const CharacterData& d) { return d.id == c.id; });
        ASSERT_NE(row, table->end());
        EXPECT_EQ(row->hp, c.hp);
        // Comparing with c.warned also fails on a warning that should not be there, as for role03.
        // The id in the message ties each warning to its own row.
        EXPECT_EQ(Logged("(ID: " + std::string(c.id) + ") 的 hp 为负数"), c.warned);
    }

    BuildMenu();
    CharacterSpawner* characters = testing::InScene<CharacterSpawner>();
    ASSERT_NE(characters, nullptr);
    const std::string hero(CharacterSpawner::MainCharacterName);
    EXPECT_EQ(characters->GetCharacterCurrentHp(hero), 0);
    // From a sound start, a gain and a fall back to 0 reach the death handler.
    int deaths = 0;
    characters->SetOnCharacterDiedCallback([&] { ++deaths; });
    // Raising hp to 3 first makes the next call a real drop to 0. The count must then be exactly
    // 1, so the raise itself may not count as a death.
    characters->SetCharacterCurrentHp(hero, 3);
    characters->SetCharacterCurrentHp(hero, 0);
    EXPECT_EQ(deaths, 1);
}

TEST_F(BadPartyTablesTest, AToolMaximumOfZeroOrLessReadsAsOneAndTheToolStillBreaks) {
    BuildMenu();
    ToolSpawner* tools = testing::InScene<ToolSpawner>();
    ASSERT_NE(tools, nullptr);
    for (const char* id : {"tzero", "tneg", "tnegfrac"})
        EXPECT_TRUE(Logged(std::string("道具 ") + id + " 的耐久度不是正数")) << id;
    EXPECT_FALSE(Logged("道具 tgood 的耐久度不是正数"));
    EXPECT_FALSE(Logged("道具 tword 的耐久度不是正数"));  // not a number: the usual 1

    // tword gets no warning about its sign, yet has to end up with the same maximum of 1 as the
    // rows that do.
    for (const char* id : {"tzero", "tneg", "tword"}) {
        SCOPED_TRACE(id);
        tools->AddTool(id);
        EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability(id), 1);
        tools->SetToolCurrentDurability(id, 5);  // clamps to the maximum
        EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability(id), 1);
        tools->ShowToolList();
        // The new tool's cell is taken to be the last child. Each round breaks its tool and runs a
        // frame before the next one starts.
        auto* cell = tools->cellParent->Child(tools->cellParent->ChildCount() - 1)
                         ->GetComponent<ToolGridItem>();
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->durabilityBar->maxValue, 1);
        EXPECT_FLOAT_EQ(cell->durabilityBar->value(), 1);
        tools->ModifyToolCurrentDurability(id, -1);  // one use breaks it (no crack: gone)
        EXPECT_FALSE(tools->HasTool(id));
        Frames(1);
    }
    // 0 and -1 are valid numbers, so they may bring only the warning about not being positive, not
    // a second one about the format.
    EXPECT_FALSE(Logged("的耐久度格式不正确：0"));
    EXPECT_FALSE(Logged("的耐久度格式不正确：-1"));
}

TEST_F(BadPartyTablesTest, AMissingInformationTableIsReportedOnce) {
    BuildMenu();
    ASSERT_NE(testing::InScene<InfoSpawner>(), nullptr);
    // Counting exact matches catches a repeated report, which a check that the message was logged
    // at all would let through.
    const int reports = static_cast<int>(std::count_if(Logs().begin(), Logs().end(), [](auto& l) {
        return l.message == "找不到信息数据文件：Resources/Data/Info.json";
    }));
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace lantern::testing
