/*
 * The two tests build the game scene with BuildGameScene, run a few frames and then look at the
 * node tree, the log and the managers the build left behind. The first puts a tiny content set in
 * place, with gaps left in it on purpose, and follows one tap from a place to the open event
 * panel. The second switches storage to the bundled content and treats a logged warning as a
 * failure. In both, the content must be in place and the resource cache cleared before the build.
 */
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "game/party/character_main_panel.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/prompt_panel.h"
#include "story_scene_fixture.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

class GameSceneBuilder : public testing::StorySceneTest {};

TEST_F(GameSceneBuilder, BuildsMapsLocationsAndTheUiRootAndWarnsAboutWhatIsMissing) {
    PutTable("events", R"({"s": [{"事件ID": "E1", "事件描述内容": "门开着。"}]})");
    PutTable("rewards", "[]");
    PutTable("texts", "[]");
    content_.Put("Arts/Maps/WorldMap.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    content_.Put("Arts/Locations/书店.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    // 书店 is complete. Park's picture was never put, and 剧院 names a sub-map that subMaps does not
    // declare, which gives the two log lines checked below. 公园 needs unlocking and gives no map,
    // yet it is looked up under WorldMap. 长椅 leaves out type, position and size.
    content_.Put("Scenes/GameScene.json", R"({
      "camera": {"position": [0, 0], "orthographicSize": 5},
      "worldMap": {"name": "WorldMap", "picture": "Arts/Maps/WorldMap", "size": [19.2, 10.8]},
      "subMaps": [{"name": "Park", "picture": "Arts/Maps/Park", "size": [19.2, 10.8]}],
      "locations": [
        {"locationName": "书店", "map": "WorldMap", "type": "Event", "eventID": "E1",
         "position": [-4.5, 1.2], "size": [2.4, 1.8], "originalPicture": "Arts/Locations/书店",
         "children": [{"name": "Label", "position": [0, -1.1], "size": [1.6, 0.5]}]},
        {"locationName": "公园", "type": "Map", "subMap": "Park", "requireUnlock": true},
        {"locationName": "剧院", "type": "Map", "subMap": "Theater"},
        {"locationName": "长椅", "map": "Park", "eventID": "E1"}
      ]})");
    // Comes after the last Put and before the build, so that nothing cached earlier stands in for
    // these files.
    Resources::ClearCache();
    BuildGameScene(SceneRoot());
    Frames(1);

    EXPECT_TRUE(Logged("Arts/Maps/Park"));         // missing picture
    EXPECT_TRUE(Logged("子地图不存在：Theater"));  // missing sub-map
    ASSERT_NE(Find("MainCanvas"), nullptr);
    EXPECT_NE(Find("MainCanvas")->GetComponent<Canvas>(), nullptr);
    Node* panel = Find("MainCanvas/EventPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NE(testing::InScene<PromptPanel>(), nullptr);
    // A sub-map is built but starts hidden. Find still reaches it, which is why 长椅 can be looked
    // up under it below.
    EXPECT_FALSE(Find("Park")->ActiveSelf());

    Node* shop = Find("WorldMap/书店");
    ASSERT_NE(shop, nullptr);
    EXPECT_FLOAT_EQ(shop->localPosition.x, -4.5f);
    auto* location = shop->GetComponent<Location>();
    EXPECT_EQ(location->GetOriginalEventID(), "E1");
    // The children declared for a place go under a node named Children, not straight under the
    // place.
    EXPECT_NE(Find("WorldMap/书店/Children/Label"), nullptr);
    EXPECT_NE(Find("Park/长椅"), nullptr);
    EXPECT_FALSE(Find("WorldMap/公园")->GetComponent<Location>()->IsTappable());

    // The panel was inactive above, so its being active after this tap comes from the event
    // opening. The 0.3 seconds let that happen first.
    location->OnPointerClick({});
    RunSeconds(0.3);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(testing::InScene<EventPanelController>()->CurrentEventID(), "E1");
}

// The bundled chapter: every table reads and the scene builds without a warning.
TEST_F(GameSceneBuilder, BundledContentLoadsCleanly) {
    Storage::SetContentRoot(LANTERN_CONTENT_DIR);
    Resources::ClearCache();
    BuildGameScene(SceneRoot());
    Frames(2);
    // The dialogue table is read when a member talks; read it here too.
    std::optional<std::vector<DialogueRow>> dialogues = CharacterMainPanel::LoadDialogues();
    // Stands after the dialogue read, so it covers warnings from the build, the two frames and
    // that table together.
    for (const LogLine& line : Logs())
        EXPECT_LT(line.level, LogLevel::Warning) << line.message;
    ASSERT_TRUE(dialogues.has_value());
    EXPECT_FALSE(dialogues->empty());
    ASSERT_NE(testing::InScene<CharacterSpawner>(), nullptr);
    EXPECT_GE(testing::InScene<CharacterSpawner>()->GetAllCharacters().size(), 4u);
    ASSERT_NE(testing::InScene<ToolSpawner>(), nullptr);
    EXPECT_GE(testing::InScene<ToolSpawner>()->GetAllTools().size(), 6u);
    ASSERT_NE(testing::InScene<InfoSpawner>(), nullptr);
    EXPECT_FALSE(testing::InScene<InfoSpawner>()->GetAllInfos().empty());
    const EventManager* events = testing::SceneEvents();
    ASSERT_NE(events, nullptr);
    EXPECT_FALSE(events->CurrentSheetEvents().empty());
    EXPECT_NE(events->GetEventById("1R1D1E000A"), nullptr);
    // Every location names an event that exists.
    std::vector<Location*> locations;
    // Passing true takes in the places on hidden sub-maps too. Without them the count would fall
    // short of the scene file's.
    SceneRoot()->GetComponentsInChildren<Location>(locations, true);
    EXPECT_EQ(locations.size(), LoadGameSceneFile().locations.size());  // one per declared place
    for (Location* location : locations) {
        // A Map place leads to a sub-map and need not name an event, so the lookup is for Event
        // places.
        if (location->type != LocationObjectType::Event) continue;
        EXPECT_NE(events->GetEventById(location->GetCurrentEventID()), nullptr)
            << location->locationName;
    }
}

}  // namespace
}  // namespace lantern
