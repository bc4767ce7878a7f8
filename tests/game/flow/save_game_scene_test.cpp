// Saving the real game scene and loading it back: into a fresh scene as the start menu
// will (the restore inside the build), and inside the running scene (one frame later).
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/scene_manager.h"
#include "game/bundled_game_scene_fixture.h"
#include "game/flow/save_manager.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/story/event_progress_manager.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "game/story/story_flow.h"
#include "game/story/tool_data.h"
#include "support/save_records.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

// Puts known changes into the running game scene, saves them to a slot, loads the slot back and
// compares the scene with what was saved. The fixture's two helpers form a pair: one makes the
// state and writes slot 0, the other reads the same values back through the managers, with the
// tool id and the captured random numbers carried between them in fields. Loading a slot changes
// the manager's current record but not the running scene, which follows when the record is applied
// or a new scene is built. Each save is flushed before its slot is read, so the load finds the
// finished file.
class SaveGameScene : public BundledGameSceneTest {
protected:
    // The state a few events leave, made through the managers' own operations.
    void Play() {
        testing::InScene<CharacterSpawner>()->SetCharacterCurrentHp("墨川", 13);
        ToolSpawner* tools = testing::InScene<ToolSpawner>();
        tool = "Tool02";
        // The opening state may already hold this tool, so it is added only when missing; either
        // way the durability set next is the one saved.
        if (!tools->HasTool(tool)) tools->AddTool(tool);
        tools->SetToolCurrentDurability(tool, 1.5f);
        testing::InScene<LocationUnlockManager>()->Unlock("戏园");
        testing::InScene<LocationUnlockManager>()->FindLocation("当铺")->SetEventID("R1D1E01C");
        testing::InScene<MapManager>()->EnterSubMap("Theater");
        testing::SceneFlow()->Model().SetSkillUnlocked(true);
        EventProgressManager::Instance()->MarkOptionConsumed("R1D1E01A", 2);
        SaveManager::Instance()->SaveToSlot(0);
        SaveManager::Instance()->FlushPendingWrites();
        // These numbers are random, so there is no constant to expect: they are captured here and
        // compared as a whole after the load.
        numbers = testing::InScene<InfoSpawner>()->CaptureRandomNumbers();
    }
    void ExpectPlayedState() {
        EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 13);
        EXPECT_FLOAT_EQ(testing::InScene<ToolSpawner>()->GetToolCurrentDurability(tool), 1.5f);
        EXPECT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("戏园"));
        EXPECT_EQ(
            testing::InScene<LocationUnlockManager>()->FindLocation("当铺")->GetCurrentEventID(),
            "R1D1E01C");
        EXPECT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
        EXPECT_TRUE(testing::SceneFlow()->Model().SkillUnlocked());
        // Comparing the whole list also catches an option restored twice, such as {2, 2}, or one
        // left over from elsewhere.
        EXPECT_EQ(EventProgressManager::Instance()->GetConsumedIndicesForEvent("R1D1E01A"),
                  (std::vector<int>{2}));
        EXPECT_EQ(testing::InScene<InfoSpawner>()->CaptureRandomNumbers(), numbers);
    }
    std::string tool;
    InfoRandomNumbers numbers;
};

TEST_F(SaveGameScene, SlotZeroLoadedIntoAFreshSceneGivesTheSameGameWithoutTheNarrative) {
    Play();
    // The record must be current before the scene is loaded, because the build takes its state
    // from it.
    ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(0));
    SaveManager* manager = SaveManager::Instance();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
    Frames(2);
    EXPECT_EQ(SaveManager::Instance(), manager);  // the same, process-wide
    ExpectPlayedState();
    EXPECT_FALSE(testing::InScene<EventPanelController>()->IsPanelActive());  // no narrative
}

TEST_F(SaveGameScene, ALoadInTheSceneRestoresOneFrameLaterAndAnnouncesTheModeLast) {
    // The mode is set before the state is saved, so slot 0 carries Modern. Classic would prove
    // less, being also what an invalid mode falls back to.
    SaveManager::Instance()->CreateNewSave("现代", GameplayMode::Modern);
    Play();
    // The world map, and nothing redirected: the load must bring both back.
    testing::InScene<MapManager>()->ReturnToWorld();
    testing::InScene<LocationUnlockManager>()->FindLocation("当铺")->ResetEventID();
    // A value other than the saved 13, so the checks below can tell the scene before the restore
    // from the scene after it.
    testing::InScene<CharacterSpawner>()->SetCharacterCurrentHp("墨川", 2);
    EventProgressManager::Instance()->ResetToNewGame();
    ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(0));
    // Stays -1 if the mode is never announced, would be 2 if it were announced before the restore,
    // and is 13 only once the hit points are back.
    int hpWhenAnnounced = -1;
    Connection c = SaveManager::Instance()->OnModeChanged().Subscribe([&](GameplayMode mode) {
        EXPECT_EQ(mode, GameplayMode::Modern);
        hpWhenAnnounced = testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川");
    });
    SaveManager::Instance()->ApplyLoadedSave();
    EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 2);  // not yet
    Frames(2);
    EXPECT_EQ(hpWhenAnnounced, 13);
    ExpectPlayedState();
}

TEST_F(SaveGameScene, AWorldMapSaveWithNoOverridesRestoresTheWorldMap) {
    SaveManager* saves = SaveManager::Instance();
    saves->SaveToSlot(1);
    saves->FlushPendingWrites();
    ASSERT_TRUE(saves->LoadFromSlot(1));
    EXPECT_TRUE(saves->CurrentSaveData()->isInWorldMap);
    EXPECT_EQ(saves->CurrentSaveData()->currentMapName, "");
    EXPECT_TRUE(saves->CurrentSaveData()->locationEventOverrides.empty());
    // Leaves the world map after saving, so the restore has something to undo.
    testing::InScene<MapManager>()->EnterSubMap("Theater");
    saves->ApplyLoadedSave();
    Frames(2);
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

// What the game scene captures is in range: its own slot loads without a repair.
TEST_F(SaveGameScene, TheScenesOwnSaveLoadsWithoutARepair) {
    Play();
    ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(0));
    // The opening bracket is part of the search: repair lines continue with the file path in
    // brackets, so other messages about slot 0 do not match.
    for (const LogLine& line : Logs())
        EXPECT_EQ(line.message.find("存档槽位 0（"), std::string::npos) << line.message;
}

// Values no game writes, loaded into the running scene: brought into range with a line
// naming the slot and the field, play goes on with them, and the next save writes them.
TEST_F(SaveGameScene, ValuesOutOfRangeAreRepairedAndTheNextSaveWritesTheRepair) {
    Play();
    SaveManager* saves = SaveManager::Instance();
    // A copy, so the damage goes into the slot file and not into the manager's current record.
    SaveData damaged = *saves->CurrentSaveData();
    damaged.gameplayMode = static_cast<GameplayMode>(5);
    damaged.characterStates.at(0).currentHp = std::numeric_limits<int32_t>::min();
    // The damage below goes to index 0, while the later checks ask for the tool by id; both must
    // mean the same tool.
    ASSERT_EQ(damaged.toolStates.at(0).toolID, tool);
    damaged.toolStates.at(0).currentDurability = -1e38f;
    damaged.toolStates.at(0).repairCount = -7;
    // Added twice, so at least one is a duplicate whatever the list already holds. Its index
    // depends on the list's length, which is why the expected log text stops at the bracket.
    damaged.ownedInfoIDs.insert(damaged.ownedInfoIDs.end(), 2, "InfClue01");
    WriteSlotFile(*saves, 1, damaged);
    ASSERT_TRUE(saves->LoadFromSlot(1));
    const std::string slot = "存档槽位 1（" + saves->GetSaveFilePath(1) + "）: ";
    for (const char* field : {"gameplayMode: 5", "characterStates[0].currentHp: -2147483648",
                              "toolStates[0].currentDurability: -1e+38",
                              "toolStates[0].repairCount: -7", "ownedInfoIDs["})
        EXPECT_TRUE(Logged(slot + field)) << field;
    saves->ApplyLoadedSave();
    Frames(2);
    const float full = MaxDurabilityOf(*testing::InScene<ToolSpawner>()->GetToolData(tool));
    // Fields are repaired differently: negative hit points become 0, but a negative durability
    // becomes the tool's full value, since 0 would mean a broken tool.
    EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 0);
    EXPECT_FLOAT_EQ(testing::InScene<ToolSpawner>()->GetToolCurrentDurability(tool), full);
    EXPECT_TRUE(testing::InScene<ToolSpawner>()->HasTool(tool)) << "not broken by the load";
    EXPECT_EQ(saves->GetCurrentMode(), GameplayMode::Classic);
    // From the repaired 0 this gives 5; had the damaged minimum survived in the scene, the sum
    // would still be far below zero.
    testing::InScene<CharacterSpawner>()->ModifyCharacterCurrentHp("墨川", 5);  // play goes on
    EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 5);

    saves->SaveToSlot(1);
    saves->FlushPendingWrites();
    // The log still holds the repair lines of the first load, so the scan starts at the lines
    // added by the second.
    const size_t before = Logs().size();
    ASSERT_TRUE(saves->LoadFromSlot(1));
    for (size_t i = before; i < Logs().size(); ++i)
        EXPECT_EQ(Logs()[i].message.find(slot), std::string::npos) << Logs()[i].message;
    const SaveData& written = *saves->CurrentSaveData();
    EXPECT_EQ(written.gameplayMode, GameplayMode::Classic);
    // 5 is neither the damaged value nor the repaired 0, which shows that the save took the
    // scene's present state and not the record loaded earlier.
    EXPECT_EQ(written.characterStates.at(0).currentHp, 5);
    EXPECT_FLOAT_EQ(written.toolStates.at(0).currentDurability, full);
    EXPECT_EQ(written.toolStates.at(0).repairCount, 0);
}

}  // namespace
}  // namespace lantern::testing
