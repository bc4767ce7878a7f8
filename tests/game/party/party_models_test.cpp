// The party, tool and information models alone: no scene, no views.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "game/party/info_model.h"
#include "game/party/party_model.h"
#include "game/party/tool_model.h"
#include "game/save/save_data.h"

namespace lantern {
namespace {

// Drives each model by hand through a new game, some changes, a capture and a restore, and checks
// the resulting state together with the notifications sent or withheld. Every test builds its own
// models and gives them a table before anything is reset, added or restored. A saved game travels
// as id lists plus state lists, often through the fields of a SaveData, from one model into a
// fresh one. The tests share no model state, just the log switch that the fixture turns off and
// on.
const std::string HERO(PartyModel::MainCharacterName);

// Fills the columns these tests need and leaves the rest of the row at its defaults. The model is
// then asked by name, HERO or "A", while the id goes unused in the checks.
CharacterData Row(std::string id, std::string name, int32_t hp, int32_t cost) {
    CharacterData row;
    row.id = std::move(id);
    row.name = std::move(name);
    row.hp = hp;
    row.initialSkillCost = cost;
    return row;
}

// The switch is static and so outlives a test: without the TearDown, later tests in the same
// program would run with standard error still off.
class Quiet : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStandardError(false); }
    void TearDown() override { Log::SetStandardError(true); }
};

using PartyModelTest = Quiet;

TEST_F(PartyModelTest, ANewGameGivesTheDefaultTeamTheirStartAndKeepsFlagsAndCallback) {
    PartyModel party;
    party.SetCharacterTable({Row("role01", HERO, 20, 2), Row("role02", "A", 8, 3)});
    EXPECT_TRUE(party.GetTeamMembers().empty());  // nothing before a game starts

    int deaths = 0;
    // Registered before both resets, so the single death at the end also shows that neither reset
    // dropped the callback, and that the drop to 5 HP did not fire it.
    party.SetOnCharacterDiedCallback([&] { ++deaths; });
    party.defaultTeamMembers = {HERO, "A"};
    party.ResetToNewGame();
    EXPECT_EQ(party.GetTeamMembers(), (std::vector<std::string>{HERO, "A"}));
    EXPECT_EQ(party.GetCharacterCurrentHp(HERO), 20);
    EXPECT_FALSE(party.HasHpEntry("A"));  // only the protagonist's HP moves
    EXPECT_EQ(party.GetCharacterCurrentSkillCost("A"), 3);

    party.MarkNewCharacter("A");
    party.SetCharacterCurrentHp(HERO, 5);
    // Starts over from a changed game: HP returns from 5 to the table's 20, while the new mark on
    // "A" stays.
    party.ResetToNewGame();
    EXPECT_EQ(party.GetCharacterCurrentHp(HERO), 20);
    EXPECT_TRUE(party.HasNewCharacter());
    party.SetCharacterCurrentHp(HERO, 0);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PartyModelTest, ARestoreTakesTheSavedNumbersAsTheyAreWithoutEventsOrDeaths) {
    PartyModel saved;
    saved.SetCharacterTable({Row("role01", HERO, 20, 2), Row("role02", "A", 8, 3)});
    saved.ResetToNewGame();
    saved.AddCharacterToTeam("A");
    saved.SetCharacterCurrentHp(HERO, 0);  // saved while dead
    SaveData record;
    saved.CaptureForSaveData(record.teamMembers, record.characterStates);

    PartyModel party;
    party.SetCharacterTable({Row("role01", HERO, 20, 2), Row("role02", "A", 8, 3)});
    party.ResetToNewGame();
    int events = 0, deaths = 0;
    // Both counters are attached after the reset, so anything it announces is not counted against
    // the restore.
    Connection hp =
        party.OnCharacterCurrentHpChanged.Subscribe([&](const std::string&, int32_t) { ++events; });
    party.SetOnCharacterDiedCallback([&] { ++deaths; });
    // HERO goes from 20 to 0 here. The same change through SetCharacterCurrentHp would report a
    // death.
    party.RestoreFromSaveData(record.teamMembers, record.characterStates);
    EXPECT_EQ(party.GetTeamMembers(), (std::vector<std::string>{HERO, "A"}));
    EXPECT_EQ(party.GetCharacterCurrentHp(HERO), 0);
    EXPECT_EQ(party.GetCharacterCurrentHp("A"), 8);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(deaths, 0);
}

using ToolModelTest = Quiet;

// Durability is text in the table: the lamp starts at 3 and may crack, the match starts at 2 and
// may not.
std::vector<ToolRow> Tools() {
    ToolRow lamp{"lamp", "手电筒", "3", "观察", true, "", "20"};
    ToolRow match{"match", "火柴", "2", "观察", false, "", "10"};
    return {lamp, match};
}

TEST_F(ToolModelTest, ABreakOffersARepairOnlyForCrackingToolsWhenSomeoneOffersIt) {
    ToolModel tools;
    tools.SetToolTable(Tools());
    std::vector<std::string> removed, offered;
    Connection c =
        tools.OnToolRemoved.Subscribe([&](const std::string& id) { removed.push_back(id); });

    tools.AddTool("lamp");
    tools.AddTool("match");
    tools.SetToolCurrentDurability("match", 0);  // cannot crack: gone
    EXPECT_EQ(removed, (std::vector<std::string>{"match"}));

    tools.SetToolCurrentDurability("lamp", 0);  // nobody offers repairs: gone too
    EXPECT_FALSE(tools.HasTool("lamp"));

    // This handler just records the id. The tool stays owned after the break, until the repair is
    // completed below.
    tools.OnBreakWithRepair = [&](const std::string& id) { offered.push_back(id); };
    tools.AddTool("lamp");
    // The lamp added again starts at its full 3, so -3 brings it to exactly 0, which counts as a
    // break.
    tools.ModifyToolCurrentDurability("lamp", -3);
    EXPECT_EQ(offered, (std::vector<std::string>{"lamp"}));
    ASSERT_TRUE(tools.HasTool("lamp"));
    // The handler above does not set this flag, so the test does; RemoveTool returns false while
    // it is set.
    tools.SetRepairing("lamp", true);
    EXPECT_FALSE(tools.RemoveTool("lamp"));  // refused while the offer is open
    // A repair gives back 1 point, not the full 3, raises the count from 0 to 1 and clears the
    // repairing flag.
    tools.CompleteRepair("lamp");
    EXPECT_FLOAT_EQ(tools.GetToolCurrentDurability("lamp"), 1);
    EXPECT_EQ(tools.GetToolRepairCount("lamp"), 1);
    EXPECT_FALSE(tools.IsRepairing("lamp"));
}

TEST_F(ToolModelTest, RestoreReplacesEveryToolAndASavedZeroIsABreak) {
    ToolModel tools;
    tools.SetToolTable(Tools());
    tools.AddTool("match");
    // Cleared first, so that the new flag found on the lamp afterwards can come from the restore
    // alone.
    tools.ClearNewToolFlags();
    std::vector<std::string> removed;
    Connection c =
        tools.OnToolRemoved.Subscribe([&](const std::string& id) { removed.push_back(id); });

    // "match" is reported removed twice: once as the tool owned before the restore, once because
    // its saved durability is 0.
    tools.RestoreFromSaveData({"lamp", "match"}, {{"lamp", 2.5f, 2}, {"match", 0, 0}});
    EXPECT_EQ(tools.GetOwnedToolIDs(), (std::vector<std::string>{"lamp"}));
    EXPECT_FLOAT_EQ(tools.GetToolCurrentDurability("lamp"), 2.5f);
    EXPECT_EQ(tools.GetToolRepairCount("lamp"), 2);
    EXPECT_TRUE(tools.IsNewTool("lamp"));
    EXPECT_EQ(removed, (std::vector<std::string>{"match", "match"}));

    SaveData record;
    tools.CaptureForSaveData(record.ownedToolIDs, record.toolStates);
    ASSERT_EQ(record.toolStates.size(), 1u);
    EXPECT_EQ(record.toolStates[0].repairCount, 2);
    tools.ResetToNewGame();
    EXPECT_TRUE(tools.GetOwnedToolIDs().empty());
    EXPECT_TRUE(tools.HasNewTool());  // the flags stay for the red dot to clear
}

// Tuples let EXPECT_EQ compare whole lists field by field, with order and length counting too.
std::vector<std::tuple<std::string, float, int32_t>> Fields(const std::vector<ToolState>& states) {
    std::vector<std::tuple<std::string, float, int32_t>> fields;
    for (const ToolState& state : states)
        fields.emplace_back(state.toolID, state.currentDurability, state.repairCount);
    return fields;
}

TEST_F(ToolModelTest, AToolTheTableNoLongerHasKeepsItsSavedStateThroughARestoreAndARecapture) {
    ToolModel tools;
    tools.SetToolTable(Tools());
    // Neither "gone" nor "spent" is in Tools(). "spent" keeps its 0 and stays owned, unlike the
    // match above, whose row is known and whose saved 0 breaks it.
    const std::vector<ToolState> saved = {{"lamp", 2.5f, 1}, {"gone", 3, 2}, {"spent", 0, 3}};
    tools.RestoreFromSaveData({"lamp", "gone", "spent"}, saved);
    EXPECT_EQ(tools.GetOwnedToolIDs(), (std::vector<std::string>{"lamp", "gone", "spent"}));
    SaveData record;
    tools.CaptureForSaveData(record.ownedToolIDs, record.toolStates);
    EXPECT_EQ(Fields(record.toolStates), Fields(saved));

    ToolModel later;
    later.SetToolTable(Tools());
    later.RestoreFromSaveData(record.ownedToolIDs, record.toolStates);
    // Captures into the very record just restored from, so equal fields also show that the old
    // three entries are replaced rather than added to.
    later.CaptureForSaveData(record.ownedToolIDs, record.toolStates);
    EXPECT_EQ(Fields(record.toolStates), Fields(saved));
}

using InfoModelTest = Quiet;

TEST_F(InfoModelTest, FlagsSitOnTheParentAndNumbersTravelWithTheSave) {
    InfoModel infos;
    // C1 names P1 as its parent, so owning C1 is what flags P1 and lists it among the parents.
    infos.SetInfoTable(
        {{"P1", "线索", "More", "0", "", ""}, {"C1", "门牌", "More", "P1", "门牌{3}号", ""}});
    EXPECT_FALSE(infos.AddOwnedSubInfo("无此信息"));
    ASSERT_TRUE(infos.AddOwnedSubInfo("C1"));
    EXPECT_FALSE(infos.AddOwnedSubInfo("C1"));
    EXPECT_TRUE(infos.IsNewParent("P1"));
    EXPECT_EQ(infos.GetParentIdsFromOwned(), (std::vector<std::string>{"P1"}));
    // Taken before the numbers are captured; the later model must reproduce this exact text from
    // the captured number, not from a draw of its own.
    const std::string text = infos.GetProcessedDescription("C1");

    InfoModel later;
    later.SetInfoTable(infos.GetAllInfos());
    later.RestoreOwned(infos.GetOwnedSubInfoIds());
    later.RestoreRandomNumbers(infos.CaptureRandomNumbers());
    EXPECT_EQ(later.GetProcessedDescription("C1"), text);
    EXPECT_FALSE(later.HasNewInfo());  // a restore flags nothing

    // Owned entries and drawn numbers go, but the flag raised by adding C1 survives, as it does
    // for tools and characters.
    infos.ResetToNewGame();
    EXPECT_TRUE(infos.GetOwnedSubInfoIds().empty());
    EXPECT_TRUE(infos.CaptureRandomNumbers().empty());
    EXPECT_TRUE(infos.HasNewInfo());
}

}  // namespace
}  // namespace lantern
