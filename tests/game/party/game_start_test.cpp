// The game's start over the real bottom menu: a new game resets every participant and
// hands out the starting belongings; a restored record brings back what it holds and
// hands out nothing.
#include "game/scenes/game_start.h"

#include "game/flow/save_manager.h"
#include "menu_fixture.h"
#include "support/save_records.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

class GameStartTest : public PartyTest {
protected:
    // The scene as the builder leaves it: built, tables read, no game yet.
    void Build() {
        RegisterPartyTemplates();
        Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        Templates::Instantiate("Prefabs/BottomMenu", canvas);
        if (!saves) saves = SaveManager::Create(SceneRoot());
        characters = testing::InScene<CharacterSpawner>();
        tools = testing::InScene<ToolSpawner>();
        infos = testing::InScene<InfoSpawner>();
    }
    const StartingBelongings starting{{"t3", "t5"}, {"C1"}};
    CharacterSpawner* characters = nullptr;
    ToolSpawner* tools = nullptr;
    InfoSpawner* infos = nullptr;
    SaveManager* saves = nullptr;
};

TEST_F(GameStartTest, ANewGameResetsEveryoneAndHandsOutTheStartingBelongings) {
    Build();  // a save manager, but nothing is in memory
    EXPECT_EQ(StartGame(SceneRoot(), starting), GameStartKind::NewGame);
    EXPECT_EQ(characters->GetTeamMembers(), (std::vector<std::string>{"墨川"}));
    EXPECT_EQ(characters->GetCharacterCurrentHp("墨川"), 20);
    EXPECT_EQ(tools->GetOwnedToolIDs(), (std::vector<std::string>{"t3", "t5"}));
    EXPECT_EQ(infos->GetOwnedSubInfoIds(), (std::vector<std::string>{"C1"}));
    Frames(2);  // the views open on the finished state, the new items still flagged
    EXPECT_TRUE(tools->HasNewTool());
    EXPECT_TRUE(infos->HasNewInfo());
    EXPECT_FALSE(tools->IsListActive());
    EXPECT_TRUE(characters->IsDetailPanelOpen());

    GiveStartingBelongings(SceneRoot(), {{"无此道具"}, {"无此信息"}});
    EXPECT_TRUE(Logged("起始道具不存在：无此道具"));
    EXPECT_TRUE(Logged("起始信息不存在：无此信息"));
}

TEST_F(GameStartTest, ARestoredRecordBringsBackItsStateAndNoStartingBelongings) {
    saves = SaveManager::Create(SceneRoot());
    SaveData record;
    record.gameplayMode = GameplayMode::Modern;
    record.teamMembers = {"墨川", "A"};
    record.characterStates = {{"墨川", 7, 1}, {"A", 8, 5}};
    record.ownedToolIDs = {"t6"};
    record.toolStates = {{"t6", 2, 1}};
    record.ownedInfoIDs = {"N1"};
    record.infoRandomNumbers = {{"N1", 42}};
    LoadRecord(*saves, record);
    Build();

    // The mode is announced last, with every manager already restored.
    std::vector<std::string> teamWhenAnnounced;
    Connection announced = saves->OnModeChanged().Subscribe(
        [&](GameplayMode) { teamWhenAnnounced = characters->GetTeamMembers(); });
    EXPECT_EQ(StartGame(SceneRoot(), starting), GameStartKind::RestoredSave);
    EXPECT_EQ(teamWhenAnnounced, record.teamMembers);
    EXPECT_EQ(saves->GetCurrentMode(), GameplayMode::Modern);

    EXPECT_EQ(characters->GetCharacterCurrentHp("墨川"), 7);
    EXPECT_EQ(characters->GetCharacterCurrentSkillCost("A"), 5);
    EXPECT_EQ(tools->GetOwnedToolIDs(), (std::vector<std::string>{"t6"}));
    EXPECT_FLOAT_EQ(tools->GetToolCurrentDurability("t6"), 2);
    EXPECT_EQ(tools->GetToolRepairCount("t6"), 1);
    EXPECT_FALSE(tools->HasTool("t3"));
    EXPECT_EQ(infos->GetOwnedSubInfoIds(), (std::vector<std::string>{"N1"}));
    EXPECT_EQ(infos->CaptureRandomNumbers().at("N1"), 42);
    Frames(2);  // the first frames do not start the party over
    EXPECT_EQ(characters->GetCharacterCurrentHp("墨川"), 7);

    // And the record taken again holds the same game.
    SaveData again;
    SaveParticipants::CaptureAll(again);
    EXPECT_EQ(again.teamMembers, record.teamMembers);
    EXPECT_EQ(again.ownedToolIDs, record.ownedToolIDs);
    EXPECT_EQ(again.ownedInfoIDs, record.ownedInfoIDs);
    EXPECT_EQ(again.infoRandomNumbers, record.infoRandomNumbers);
    EXPECT_EQ(again.gameplayMode, GameplayMode::Modern);
}

}  // namespace
}  // namespace lantern::testing
