// The real game scene built with a save record in memory: the build ends with the
// record restored, and the first frames show it instead of a new game.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/ui/label.h"
#include "game/core/current_event_source.h"
#include "game/core/gameplay_mode_source.h"
#include "game/flow/save_manager.h"
#include "game/party/character_main_panel.h"
#include "game/party/character_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/headless_event_view.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_initializer.h"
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

// The slot-0 writes of the story, counted.
struct SlotZeroWrites : SaveSlots {
    int writes = 0;
    void SaveToSlot(int slot) override { writes += slot == 0; }
    Collaborator<SaveSlots>::Registration registration = Collaborator<SaveSlots>::Register(this);
};

std::optional<std::string> CurrentEvent() {
    const CurrentEventSource* source = testing::ScenePartner<CurrentEventSource>();
    return source ? source->CurrentEventId() : std::nullopt;
}

// The new game's opening is a visit of the story flow: while it is read it is the event
// on screen, and its close saves slot 0 as every close does (a game left on the map
// right after it is kept), in the panel on screen and in a headless view alike.
TEST_F(GameSceneStart, TheOpeningNarrativeIsTheEventOnScreenAndItsCloseSavesSlotZero) {
    BuildGameScene(SceneRoot());
    SlotZeroWrites saves;
    Frames(2);
    EventPanelController* panel = testing::InScene<EventPanelController>();
    ASSERT_TRUE(panel && panel->IsPanelActive());
    EXPECT_EQ(CurrentEvent(), GameSceneInitializer::DEFAULT_OPENING_EVENT);
    EXPECT_EQ(saves.writes, 0);
    for (int click = 0; panel->IsPanelActive() && click < 40; ++click) {
        panel->OnDescriptionClicked();
        Frames(2);
    }
    ASSERT_FALSE(panel->IsPanelActive());
    EXPECT_EQ(saves.writes, 1);
    EXPECT_EQ(CurrentEvent(), GameSceneInitializer::DEFAULT_OPENING_EVENT);
}

TEST_F(GameSceneStart, AHeadlessViewPlaysTheOpeningNarrative) {
    BuildGameScene(SceneRoot());
    HeadlessEventView view(testing::SceneSession());
    SlotZeroWrites saves;
    Frames(2);
    ASSERT_EQ(view.Shows(), HeadlessEventView::Showing::ContinueText);
    EXPECT_NE(view.ContinueText().find("雨是从黄昏开始下的。"), std::string::npos)
        << view.ContinueText();
    EXPECT_EQ(CurrentEvent(), GameSceneInitializer::DEFAULT_OPENING_EVENT);
    EXPECT_FALSE(testing::InScene<EventPanelController>()->IsPanelActive());
    ASSERT_TRUE(view.Continue());
    EXPECT_FALSE(view.IsOpen());
    EXPECT_EQ(view.Closes(), 1);
    EXPECT_EQ(saves.writes, 1);
}

}  // namespace
}  // namespace lantern::testing
