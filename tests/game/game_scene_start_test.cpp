// The real game scene built with a save record in memory: the build ends with the
// record restored, and the first frames show it instead of a new game.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/ui/label.h"
#include "game/core/gameplay_mode_source.h"
#include "game/flow/save_manager.h"
#include "game/party/character_main_panel.h"
#include "game/party/character_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/scenes/game_scene.h"
#include "support/headless_fixture.h"
#include "support/save_records.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

class GameSceneStart : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        RegisterGameScene();
    }
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
};

TEST_F(GameSceneStart, ASavedGameIsRestoredByTheBuildAndShownByTheFirstFrames) {
    // As the start menu leaves it: the process's save manager with a slot loaded.
    SaveManager* saves = SaveManager::Create(SceneRoot());
    SaveData record;
    record.gameplayMode = GameplayMode::Modern;
    record.teamMembers = {"墨川"};
    record.characterStates = {{"墨川", 7, 1}};
    record.ownedToolIDs = {"Tool02"};
    record.toolStates = {{"Tool02", 1, 0}};
    LoadRecord(*saves, record);
    BuildGameScene(SceneRoot());
    ASSERT_NE(testing::InScene<CharacterSpawner>(), nullptr);
    EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), 7);
    EXPECT_EQ(testing::InScene<ToolSpawner>()->GetOwnedToolIDs(), record.ownedToolIDs);
    EXPECT_EQ(CurrentGameplayMode(), GameplayMode::Modern);

    Frames(2);
    CharacterMainPanel* panel = testing::InScene<CharacterSpawner>()->DetailPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hpText->text(), "心力7");
}

TEST_F(GameSceneStart, WithoutARecordTheBuildStartsANewGame) {
    BuildGameScene(SceneRoot());
    const CharacterData* hero = testing::InScene<CharacterSpawner>()->GetCharacterData("墨川");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"), hero->hp);
    EXPECT_EQ(CurrentGameplayMode(), GameplayMode::Classic);
}

}  // namespace
}  // namespace lantern::testing
