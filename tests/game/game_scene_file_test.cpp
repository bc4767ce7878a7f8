// Scene files with values the game cannot use as written: the scene still builds, says
// what it refused, and keeps what is sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/sprite_renderer.h"
#include "game/scenes/game_scene.h"
#include "game/story/world_scaler.h"
#include "story_scene_fixture.h"

namespace lantern {
namespace {

// The cases differ only in the scene file: the tables and the map pictures are sound and the same
// for each build, so a refusal in the log can be put down to the JSON a test passes to Build.
class GameSceneFileTest : public testing::StorySceneTest {
protected:
    // One event, E1, serves each location declared below; rewards and texts are empty arrays,
    // since no test here gets as far as an outcome.
    void SetUp() override {
        StorySceneTest::SetUp();
        PutTable("events", R"({"s": [{"事件ID": "E1", "事件描述内容": "门开着。"}]})");
        PutTable("rewards", "[]");
        PutTable("texts", "[]");
        // Park2 is a picture, not a map name. The repeated sub-map is given it, so the sprite on
        // the kept node shows which of the two declarations won.
        for (const char* map : {"WorldMap", "Park", "Park2"})
            content_.Put(std::string("Arts/Maps/") + map + ".svg",
                         "<svg xmlns='http://www.w3.org/2000/svg'/>");
    }
    // May be called several times in one test. Each call overwrites the same path, so the cache
    // has to be dropped before building or an earlier case's scene could be read again. It does
    // not remove the previous scene: a caller that builds in a loop empties the root itself.
    void Build(const std::string& sceneJson) {
        content_.Put("Scenes/GameScene.json", sceneJson);
        Resources::ClearCache();
        BuildGameScene(SceneRoot());
        Frames(1);
    }
    // Counts direct children of the root, adding each comparison as 0 or 1. Find yields a single
    // node and so could not reveal a second map of the same name.
    int ChildrenNamed(const std::string& name) const {
        int count = 0;
        for (std::size_t i = 0; i < SceneRoot()->ChildCount(); ++i)
            count += SceneRoot()->Child(i)->Name() == name;
        return count;
    }
};

TEST_F(GameSceneFileTest, ARepeatedMapNameIsRefusedAndTheFirstMapKept) {
    struct Case {
        const char* repeated;  // the sub-map declared twice
        const char* keptPicture;
    };
    const Case cases[] = {
        {"WorldMap", "Arts/Maps/WorldMap"},  // a sub-map named like the world map
        {"Park", "Arts/Maps/Park"},          // two sub-maps of one name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeated);
        const std::string name = c.repeated;
        // The name is spliced in twice, as the second sub-map and as the bookshop's map. For
        // "Park" this declares Park with picture Park, then Park with picture Park2, and puts 书店
        // on "Park"; the kept map must have the first picture and still receive the location.
        Build(R"({"worldMap": {"name": "WorldMap", "picture": "Arts/Maps/WorldMap"},
          "subMaps": [{"name": "Park", "picture": "Arts/Maps/Park"},
                      {"name": ")" +
              name + R"(", "picture": "Arts/Maps/Park2"}],
          "locations": [{"locationName": "书店", "map": ")" +
              name + R"(", "eventID": "E1"}]})");
        EXPECT_TRUE(Logged("地图名称重复，保留第一张：" + name));
        EXPECT_EQ(ChildrenNamed(name), 1);
        Node* map = Find(name);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetComponent<SpriteRenderer>()->sprite, c.keptPicture);
        EXPECT_NE(Find(name + "/书店"), nullptr);
        EXPECT_EQ(Find("WorldMap")->ActiveSelf(), true);  // the world map stays in view

        // Counting down keeps the remaining indices valid whether or not a destroyed child leaves
        // the list at once. The frame after it lets pending destruction finish, so the next case's
        // ChildrenNamed does not count leftovers.
        for (std::size_t i = SceneRoot()->ChildCount(); i-- > 0;)
            SceneRoot()->Child(i)->Destroy();
        Frames(1);
    }
}

TEST_F(GameSceneFileTest, AnUnusableCameraSizeIsRefusedAndTheDefaultUsed) {
    struct Case {
        const char* size;
        float expected;
        bool refused;
    };
    // JSON has no literal for NaN or infinity, hence the quoted strings. 1e308 fits a double but
    // not a float, 5000 is finite yet too large, and 0.25 shows that a small positive size is
    // still accepted.
    const Case cases[] = {
        {"0", 5, true},       {"-5", 5, true},   {"1e308", 5, true},   {"\"nan\"", 5, true},
        {"\"inf\"", 5, true}, {"5000", 5, true}, {"7.5", 7.5f, false}, {"0.25", 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The log runs on from case to case. Without this starting index the refusals of the first
        // six cases would make 7.5 and 0.25 look refused too.
        const std::size_t logged = Logs().size();
        Build(std::string(R"({"camera": {"position": [0, 0], "orthographicSize": )") + c.size +
              R"(}, "worldMap": {"name": "WorldMap", "picture": "Arts/Maps/WorldMap"}})");
        Node* camera = Find("Main Camera");
        ASSERT_NE(camera, nullptr);
        // The orthographic size is half the visible height, so the scaler holds twice the value:
        // 7.5 gives 15, and a refused size falls back to 5 and gives 10.
        EXPECT_FLOAT_EQ(camera->GetComponent<WorldScaler>()->referenceWorldHeight, c.expected * 2);
        // Refused by the scene (a size of 0 or less, or absurd) or already by the reader
        // (not a finite float); either way it is said.
        bool refused = false;
        for (std::size_t i = logged; i < Logs().size(); ++i)
            refused = refused ||
                      Logs()[i].message.find("相机 orthographicSize 无效") != std::string::npos ||
                      Logs()[i].message.find("GameScene.json: camera.orthographicSize") !=
                          std::string::npos;
        // Checked both ways: a bad size must be reported, and a good one must pass without either
        // message.
        EXPECT_EQ(refused, c.refused);

        for (std::size_t i = SceneRoot()->ChildCount(); i-- > 0;)
            SceneRoot()->Child(i)->Destroy();
        Frames(1);
    }
}

TEST_F(GameSceneFileTest, APositionThatIsNotANumberReadsAsAbsentWithAWarning) {
    Build(R"({"worldMap": {"name": "WorldMap", "picture": "Arts/Maps/WorldMap"},
      "locations": [{"locationName": "书店", "eventID": "E1", "position": [1, 2]},
                    {"locationName": "邮局", "eventID": "E1", "position": ["nan", "nan"]},
                    {"locationName": "桥", "eventID": "E1", "position": [3, "inf"]}]})");
    // Indices count from zero and name the single bad component: the bridge's 3 is sound, so only
    // its position[1] is reported.
    for (const char* place :
         {"locations[1].position[0]", "locations[1].position[1]", "locations[2].position[1]"})
        EXPECT_TRUE(Logged(std::string("GameScene.json: ") + place + ": not a finite number"))
            << place;
    struct Case {
        const char* path;
        float x, y;
    };
    // Without two numbers a location sits at the map's centre.
    const Case cases[] = {{"WorldMap/书店", 1, 2}, {"WorldMap/邮局", 0, 0}, {"WorldMap/桥", 0, 0}};
    // One bad component discards the whole position. The bridge, given [3, "inf"], is expected at
    // (0, 0) and not at (3, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Node* node = Find(c.path);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->localPosition.x, c.x);
        EXPECT_FLOAT_EQ(node->localPosition.y, c.y);
        EXPECT_FALSE(std::isnan(node->localPosition.x));
    }
}

}  // namespace
}  // namespace lantern
