// Saving the real game scene and loading it back: into a fresh scene as the start menu
// will (the restore inside the build), and inside the running scene (one frame later).
#include <gtest/gtest.h>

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
#include "tests/support/scene_session.h"

namespace lantern::testing {
namespace {

class SaveGameScene : public BundledGameSceneTest {
protected:
    // The state a few events leave, made through the managers' own operations.
    void Play() {
        CharacterSpawner::Instance()->SetCharacterCurrentHp("墨川", 13);
        ToolSpawner* tools = ToolSpawner::Instance();
        tool = "Tool02";
        if (!tools->HasTool(tool)) tools->AddTool(tool);
        tools->SetToolCurrentDurability(tool, 1.5f);
        LocationUnlockManager::Instance()->Unlock("戏园");
        LocationUnlockManager::Instance()->FindLocation("当铺")->SetEventID("R1D1E01C");
        MapManager::Instance()->EnterSubMap("Theater");
        testing::SceneFlow()->Model().SetSkillUnlocked(true);
        EventProgressManager::Instance()->MarkOptionConsumed("R1D1E01A", 2);
        SaveManager::Instance()->SaveToSlot(0);
        SaveManager::Instance()->FlushPendingWrites();
        numbers = InfoSpawner::Instance()->CaptureRandomNumbers();
    }
    void ExpectPlayedState() {
        EXPECT_EQ(CharacterSpawner::Instance()->GetCharacterCurrentHp("墨川"), 13);
        EXPECT_FLOAT_EQ(ToolSpawner::Instance()->GetToolCurrentDurability(tool), 1.5f);
        EXPECT_TRUE(LocationUnlockManager::Instance()->IsUnlocked("戏园"));
        EXPECT_EQ(LocationUnlockManager::Instance()->FindLocation("当铺")->GetCurrentEventID(),
                  "R1D1E01C");
        EXPECT_EQ(MapManager::Instance()->GetCurrentMapName(), "Theater");
        EXPECT_TRUE(testing::SceneFlow()->Model().SkillUnlocked());
        EXPECT_EQ(EventProgressManager::Instance()->GetConsumedIndicesForEvent("R1D1E01A"),
                  (std::vector<int>{2}));
        EXPECT_EQ(InfoSpawner::Instance()->CaptureRandomNumbers(), numbers);
    }
    std::string tool;
    InfoRandomNumbers numbers;
};

TEST_F(SaveGameScene, SlotZeroLoadedIntoAFreshSceneGivesTheSameGameWithoutTheNarrative) {
    Play();
    ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(0));
    SaveManager* manager = SaveManager::Instance();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
    Frames(2);
    EXPECT_EQ(SaveManager::Instance(), manager);  // the same, process-wide
    ExpectPlayedState();
    EXPECT_FALSE(EventPanelController::Instance()->IsPanelActive());  // no narrative
}

TEST_F(SaveGameScene, ALoadInTheSceneRestoresOneFrameLaterAndAnnouncesTheModeLast) {
    SaveManager::Instance()->CreateNewSave("现代", GameplayMode::Modern);
    Play();
    // The world map, and nothing redirected: the load must bring both back.
    MapManager::Instance()->ReturnToWorld();
    LocationUnlockManager::Instance()->FindLocation("当铺")->ResetEventID();
    CharacterSpawner::Instance()->SetCharacterCurrentHp("墨川", 2);
    EventProgressManager::Instance()->ResetToNewGame();
    ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(0));
    int hpWhenAnnounced = -1;
    Connection c = SaveManager::Instance()->OnModeChanged().Subscribe([&](GameplayMode mode) {
        EXPECT_EQ(mode, GameplayMode::Modern);
        hpWhenAnnounced = CharacterSpawner::Instance()->GetCharacterCurrentHp("墨川");
    });
    SaveManager::Instance()->ApplyLoadedSave();
    EXPECT_EQ(CharacterSpawner::Instance()->GetCharacterCurrentHp("墨川"), 2);  // not yet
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
    MapManager::Instance()->EnterSubMap("Theater");
    saves->ApplyLoadedSave();
    Frames(2);
    EXPECT_TRUE(MapManager::Instance()->IsInWorldMap());
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

}  // namespace
}  // namespace lantern::testing
