// The simulator's invariant checker on the real game scene (a new game of the bundled
// story, on the world map), each invariant broken on purpose in its own fresh scene:
// every break must be found and reported under its invariant's name, with what it found.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/authoring/sim_invariants.h"
#include "game/bundled_game_scene_fixture.h"
#include "game/core/collaborator.h"
#include "game/party/bottom_menu.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/save/save_data.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "game/story/story_flow.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

class InvariantScene : public testing::BundledGameSceneTest {
protected:
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        ASSERT_TRUE(testing::InScene<CharacterSpawner>() && testing::InScene<ToolSpawner>() &&
                    testing::InScene<InfoSpawner>() && testing::SceneFlow());
        checker_ = std::make_unique<SimInvariantChecker>(SceneRoot());
    }

public:
    // The scene's breaks, and those of the visit record the case filled in (the flow's
    // own visit is read-only: only its parts write it).
    std::vector<SimInvariantBreak> Check(bool continueTextShown = false) const {
        std::vector<SimInvariantBreak> breaks = checker_->Check(continueTextShown);
        for (SimInvariantBreak& broken : checker_->CheckVisitRecord(visit_, continueTextShown))
            breaks.push_back(std::move(broken));
        return breaks;
    }
    static PartyModel& Party() { return testing::InScene<CharacterSpawner>()->Model(); }
    static ToolModel& Tools() { return testing::InScene<ToolSpawner>()->Model(); }
    StoryVisit& Visit() { return visit_; }
    // The first tool of the table, owned; its row is what the checker reads.
    static const ToolRow& OwnFirstTool() {
        const ToolRow& row = Tools().GetAllTools().front();
        Tools().AddTool(row.ToolID);
        return row;
    }
    Location* AnyPlace() const { return SceneRoot()->GetComponentInChildren<Location>(true); }
    Node* MakeNode(std::string name) { return BundledGameSceneTest::MakeNode(std::move(name)); }
    void Frame() { Frames(1); }

private:
    std::unique_ptr<SimInvariantChecker> checker_;
    StoryVisit visit_;
};

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits only.
struct BreakCase {
    const char* name;
    std::function<void(InvariantScene&)> breakIt;
    // Compared whole with the reported invariant, while the text below need only appear somewhere
    // in the report.
    const char* invariant;
    const char* found;  // a part of what the break must say
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BreakCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the scene fixture, so the cases share its set-up while the plain test
// above them runs without one.
class InvariantBreaks : public InvariantScene, public ::testing::WithParamInterface<BreakCase> {};

TEST_F(InvariantScene, ANewGameOnTheMapBreaksNothing) {
    const std::vector<SimInvariantBreak> breaks = Check();
    for (const SimInvariantBreak& broken : breaks)
        ADD_FAILURE() << broken.invariant << ": " << broken.found;
    // The views' handles are set in the game scene, so checking them checks something.
    const auto* menu = dynamic_cast<const BottomMenu*>(testing::ScenePartner<BottomViews>());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->tools && menu->characters && menu->infos);
    EXPECT_TRUE(testing::InScene<ToolSpawner>()->listContainer);
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->listContainer);
    EXPECT_TRUE(testing::InScene<MapManager>()->worldMapRoot);
    EXPECT_FALSE(testing::InScene<LocationUnlockManager>()->LocationDict().empty());
    // Owning and wearing a tool within its range is fine, as is a continuation kept for
    // the continue text on screen.
    const ToolRow& tool = OwnFirstTool();
    Tools().SetToolCurrentDurability(tool.ToolID, 0.5f);
    Visit().pendingContinue = [] {};
    EXPECT_TRUE(Check(true).empty());
}

TEST_P(InvariantBreaks, IsReportedByName) {
    const BreakCase& c = GetParam();
    // A fatal assertion inside a break function returns only from that function, so the check
    // below still runs, though the test is already marked as failed.
    c.breakIt(*this);
    // What it must find, and nothing under another invariant (a thing destroyed may be
    // held in more than one place).
    bool reported = false;
    // Two demands are made: no report may name another invariant, and at least one must contain
    // the expected text. Extra reports under the right invariant are accepted.
    for (const SimInvariantBreak& broken : Check()) {
        EXPECT_EQ(broken.invariant, c.invariant) << broken.found;
        reported = reported || broken.found.find(c.found) != std::string::npos;
    }
    EXPECT_TRUE(reported) << "not found: " << c.found;
}

INSTANTIATE_TEST_SUITE_P(
    Sim, InvariantBreaks,
    ::testing::Values(
        // A save restores HP as it was written, unclamped.
        BreakCase{"NegativeHp",
                  [](InvariantScene&) {
                      InvariantScene::Party().RestoreFromSaveData({"墨川"}, {{"墨川", -4, 0}});
                  },
                  HP_INVARIANT, "HP -4: 墨川"},
        // The tools table shrank under an owned tool at full durability.
        BreakCase{"DurabilityAboveMax",
                  [](InvariantScene&) {
                      const ToolRow& owned = InvariantScene::OwnFirstTool();
                      const std::string id = owned.ToolID;
                      std::vector<ToolRow> rows = InvariantScene::Tools().GetAllTools();
                      const float full = InvariantScene::Tools().GetToolCurrentDurability(id);
                      rows.front().Durability = "0.5";
                      InvariantScene::Tools().SetToolTable(rows);
                      ASSERT_GT(full, 0.5f);
                  },
                  DURABILITY_INVARIANT, "of max 0.5: 油纸灯笼"},
        BreakCase{"UnknownTool",
                  [](InvariantScene&) { InvariantScene::Tools().AddTool("NO_SUCH_TOOL"); },
                  KNOWN_IDS_INVARIANT, "tool not in the tools table: NO_SUCH_TOOL"},
        BreakCase{"UnknownInfo",
                  [](InvariantScene&) {
                      testing::InScene<InfoSpawner>()->Model().RestoreOwned({"NO_SUCH_INFO"});
                  },
                  KNOWN_IDS_INVARIANT, "info not in the info table: NO_SUCH_INFO"},
        BreakCase{"UnknownTeamMember",
                  [](InvariantScene&) {
                      std::vector<CharacterData> rows = InvariantScene::Party().GetAllCharacters();
                      std::erase_if(rows, [](const CharacterData& row) {
                          return row.name == PartyModel::MainCharacterName;
                      });
                      InvariantScene::Party().SetCharacterTable(rows);
                  },
                  KNOWN_IDS_INVARIANT, "team member not in the characters table: 墨川"},
        BreakCase{
            "UnknownUnlockedPlace",
            [](InvariantScene&) { testing::InScene<LocationUnlockManager>()->Unlock("无此地"); },
            KNOWN_IDS_INVARIANT, "unlocked place not in the scene: 无此地"},
        BreakCase{"UnknownPlacedEvent",
                  [](InvariantScene& scene) {
                      const std::string place = scene.AnyPlace()->locationName;
                      testing::SceneFlow()->Model().SetEventOverride(place, "NO_SUCH_EVENT", "");
                  },
                  KNOWN_IDS_INVARIANT, "not in the event table: NO_SUCH_EVENT"},
        BreakCase{"PuzzleNodeBeingDestroyed",
                  [](InvariantScene& scene) {
                      Node* puzzle = scene.MakeNode("puzzle");
                      scene.Visit().puzzle.instance = puzzle;
                      puzzle->Destroy();
                  },
                  REFERENCES_INVARIANT, "the visit's puzzle being destroyed"},
        BreakCase{"PuzzleNodeDestroyed",
                  [](InvariantScene& scene) {
                      Node* puzzle = scene.MakeNode("puzzle");
                      scene.Visit().puzzle.instance = puzzle;
                      puzzle->Destroy();
                      scene.Frame();
                  },
                  REFERENCES_INVARIANT, "the visit's puzzle destroyed"},
        // The place's own node is fine; one above it on its way out takes it along.
        BreakCase{"PlaceUnderADestroyedParent",
                  [](InvariantScene& scene) {
                      Node* parent = scene.MakeNode("parent");
                      Node* child = parent->AddChild("place");
                      Location* place = child->AddComponent<Location>();
                      place->locationName = scene.AnyPlace()->locationName;
                      scene.Visit().location = place;
                      parent->Destroy();
                  },
                  REFERENCES_INVARIANT, "the visit's place being destroyed"},
        BreakCase{"SelectedToolFromAnOldTable",
                  [](InvariantScene& scene) {
                      static const ToolRow stale = InvariantScene::Tools().GetAllTools().front();
                      scene.Visit().currentSelectedTool = &stale;
                  },
                  REFERENCES_INVARIANT, "the selected tool is not a row of the tools table"},
        BreakCase{"PuzzleMemberFromAnOldTable",
                  [](InvariantScene& scene) {
                      static const CharacterData stale =
                          InvariantScene::Party().GetAllCharacters().front();
                      scene.Visit().puzzle.puzzleCharacter = &stale;
                  },
                  REFERENCES_INVARIANT, "the puzzle's member is not a row"},
        BreakCase{"ContinuationWithNoContinueText",
                  [](InvariantScene& scene) { scene.Visit().pendingContinue = [] {}; },
                  REFERENCES_INVARIANT, "a continuation kept with no continue text"},
        BreakCase{"DestroyedSubMapKeptByTheMaps",
                  [](InvariantScene& scene) {
                      Node* subMap = scene.MakeNode("old map");
                      testing::InScene<MapManager>()->subMapRoots.push_back(subMap);
                      subMap->Destroy();
                      scene.Frame();
                  },
                  REFERENCES_INVARIANT, "a sub-map destroyed"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lantern
