// The party in the real game scene: the bottom menu under the event panel, the
// belongings managers answering the story's conditions, the audio manager playing
// its sounds, and the party views' hooks pointing at this scene's partners.
#include <gtest/gtest.h>

#include "bundled_game_scene_fixture.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/attribute_icons.h"
#include "game/core/collaborator.h"
#include "game/core/current_event_source.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/services/audio_manager.h"
#include "game/story/location.h"
#include "game/story/story_collaborators.h"
#include "game/story/story_conditions.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

class GameSceneParty : public testing::BundledGameSceneTest {
protected:
    // Taps the location, reads every page and clicks option `index` (0-based, shown order).
    void ChooseAt(std::string_view location, size_t index) {
        Node* node = Find("WorldMap/" + std::string(location));
        ASSERT_NE(node, nullptr) << location;
        node->GetComponent<Location>()->OnPointerClick({});
        RunSeconds(0.5);
        // The panel's controller wakes with the first event shown.
        panel_ = testing::InScene<EventPanelController>();
        ASSERT_NE(panel_, nullptr);
        for (int i = 0; i < 60 && panel_->IsShowingDescription(); ++i) {
            panel_->OnDescriptionClicked();
            Frames(1);
        }
        Frames(1);
        Node* options = panel_->optionsContainer.Get();
        ASSERT_GT(options->ChildCount(), index);
        ASSERT_TRUE(options->Child(index)->GetComponent<Button>()->Click());
        RunSeconds(0.5);
    }

    EventPanelController* panel_ = nullptr;
};

TEST_F(GameSceneParty, MenuSitsBelowTheEventPanelAndTheManagersAreTheStorysCollaborators) {
    Node* menu = Find("MainCanvas/BottomMenu");
    Node* eventPanel = Find("MainCanvas/EventPanel");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(eventPanel, nullptr);
    EXPECT_LT(menu->SiblingIndex(), eventPanel->SiblingIndex());

    EXPECT_EQ(testing::ScenePartner<TeamQueries>(), testing::InScene<CharacterSpawner>());
    EXPECT_EQ(testing::ScenePartner<ToolQueries>(), testing::InScene<ToolSpawner>());
    EXPECT_EQ(testing::ScenePartner<InfoQueries>(), testing::InScene<InfoSpawner>());
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(Collaborator<SoundEffects>::Get(), AudioManager::Instance());
    EXPECT_TRUE(testing::ScenePartner<TeamQueries>()->HasCharacterData("role01"));
    EXPECT_FALSE(testing::ScenePartner<TeamQueries>()->HasCharacterData("role99"));

    // What the party views ask of others: icons by attribute, the open event's id (the
    // opening narrative's, read before the map, until a place opens its own).
    const AttributeIcons* icons = testing::ScenePartner<AttributeIcons>();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->GetIcon("推理"), "Arts/UI/AttributeIcons/推理");
    EXPECT_EQ(icons->GetIcon("无此属性"), "");
    const CurrentEventSource* events = testing::ScenePartner<CurrentEventSource>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->CurrentEventId(), "1R1D1E000A");
    Find("WorldMap/灯笼铺")->GetComponent<Location>()->OnPointerClick({});
    RunSeconds(0.5);
    events = testing::ScenePartner<CurrentEventSource>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->CurrentEventId(), "R1D1E01A");

    // An open event covers the bar: a tap on the tool button goes to the panel.
    const bool listBefore = testing::InScene<ToolSpawner>()->IsListActive();
    TapAt(370, 1010);
    Frames(2);
    EXPECT_EQ(testing::InScene<ToolSpawner>()->IsListActive(), listBefore);
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
}

// The lantern shop's second option asks for the evening paper, the bridge's for Lao
// Zhou in the team: the real managers decide the branch.
TEST_F(GameSceneParty, ConditionBranchesFollowTheRealBelongings) {
    ChooseAt("灯笼铺", 0);
    EXPECT_EQ(panel_->CurrentEventID(), "R1D1E01E");  // without the evening paper

    testing::InScene<InfoSpawner>()->AddOwnedSubInfo("InfNews01");
    ChooseAt("灯笼铺", 0);
    EXPECT_EQ(panel_->CurrentEventID(), "R1D1E01C");
}

TEST_F(GameSceneParty, TheTeamAndTheToolsAnswerConditions) {
    OptionData option;
    option.conditionType = "Tool";
    option.conditionIds = {"Tool04"};
    EXPECT_FALSE(CheckCondition(testing::SceneSession()->Partners(), option));
    testing::InScene<ToolSpawner>()->AddTool("Tool04");
    EXPECT_TRUE(CheckCondition(testing::SceneSession()->Partners(), option));

    option.conditionType = "Role";
    option.conditionIds = {"role03"};
    EXPECT_FALSE(CheckCondition(testing::SceneSession()->Partners(), option));
    const CharacterData* zhou =
        testing::InScene<CharacterSpawner>()->GetCharacterDataById("role03");
    ASSERT_NE(zhou, nullptr);
    testing::InScene<CharacterSpawner>()->AddCharacterToTeam(zhou->name);
    EXPECT_TRUE(CheckCondition(testing::SceneSession()->Partners(), option));
}

}  // namespace
}  // namespace lantern
