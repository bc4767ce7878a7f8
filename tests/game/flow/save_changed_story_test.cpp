// A save made with an earlier version of the story, whose ids have since changed, loaded
// into the bundled game scene: nothing crashes, known ids come back, and unknown ones are
// kept or dropped as each manager's restore does it.
#include <gtest/gtest.h>

#include <algorithm>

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
#include "support/save_records.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

class SaveFromAChangedStory : public BundledGameSceneTest {
protected:
    SaveData OldRecord() {
        SaveData record;
        record.saveName = "旧版本";
        record.saveTime = "2024-05-01 08:00:00";
        record.teamMembers = {"墨川", "已删除的角色"};
        record.characterStates = {{"墨川", 9, 1}, {"已删除的角色", 50, 3}};
        record.ownedToolIDs = {"Tool02", "ToolGone"};
        record.toolStates = {{"Tool02", 1.5f, 1}, {"ToolGone", 3, 2}};
        record.ownedInfoIDs = {"InfNews01", "InfGone"};
        record.infoRandomNumbers = {{"InfGone", 42}};
        record.unlockedLocations = {"戏园", "拆掉的庙"};
        record.eventConsumedOptions = {{"EventGone", {0, 7}}, {"R1D1E01A", {2}}};
        record.isInWorldMap = false;
        record.currentMapName = "MapGone";
        record.locationEventOverrides = {{"拆掉的庙", "R1D1E01C"}, {"当铺", "EventGone"}};
        return record;
    }
};

TEST_F(SaveFromAChangedStory, LoadsWithoutACrashKeepingOrDroppingUnknownIdsAsEachRestoreDoes) {
    LoadRecord(*SaveManager::Instance(), OldRecord());
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
    Frames(3);

    // The team takes only characters the table still has.
    const auto& team = testing::InScene<CharacterSpawner>()->GetTeamMembers();
    EXPECT_EQ(team, (std::vector<std::string>{"墨川"}));
    EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 9);
    // Tools and clues are kept as saved, known or not; a tool without a row draws nothing.
    ToolSpawner* tools = testing::InScene<ToolSpawner>();
    EXPECT_TRUE(tools->HasTool("Tool02"));
    EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability("Tool02"), 1.5f);
    EXPECT_TRUE(tools->HasTool("ToolGone"));
    const auto& infos = testing::InScene<InfoSpawner>()->GetOwnedSubInfoIds();
    EXPECT_TRUE(Has(infos, "InfNews01"));
    EXPECT_TRUE(Has(infos, "InfGone"));
    // Locations: a known one is unlocked; an unknown name is only remembered.
    EXPECT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("戏园"));
    EXPECT_EQ(testing::InScene<LocationUnlockManager>()->FindLocation("拆掉的庙"), nullptr);
    // The override of a known location is applied even when its event is gone (the
    // location then reports it missing when tapped); that of an unknown one is ignored.
    EXPECT_EQ(testing::InScene<LocationUnlockManager>()->FindLocation("当铺")->GetCurrentEventID(),
              "EventGone");
    EXPECT_EQ(EventProgressManager::Instance()->GetConsumedIndicesForEvent("R1D1E01A"),
              (std::vector<int>{2}));
    // A sub-map that no longer exists leaves the player where the scene put him.
    EXPECT_NE(testing::InScene<MapManager>()->GetCurrentMapName(), "MapGone");

    // The game goes on: it saves again, and the next load gives the same state.
    SaveManager::Instance()->SaveToSlot(0);
    SaveManager::Instance()->FlushPendingWrites();
    ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(0));
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveData()->teamMembers,
              (std::vector<std::string>{"墨川"}));
    // The unknown tool's state went through the restore and the save as it was.
    const auto& states = SaveManager::Instance()->CurrentSaveData()->toolStates;
    auto gone = std::find_if(states.begin(), states.end(),
                             [](const ToolState& s) { return s.toolID == "ToolGone"; });
    ASSERT_NE(gone, states.end());
    EXPECT_FLOAT_EQ(gone->currentDurability, 3);
    EXPECT_EQ(gone->repairCount, 2);
}

}  // namespace
}  // namespace lantern::testing
