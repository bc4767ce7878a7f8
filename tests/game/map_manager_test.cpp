// Switching maps: one map shown at a time, the sub-maps by name or by object, the way
// back to the world map, what a save records, and the Chinese names of the sub-maps.
#include "game/story/map_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/story/game_session.h"
#include "game/story/location_name_cn.h"
#include "support/headless_fixture.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

// Counts the reveal attempts every switch makes.
struct RevealCounter : UnlockQueries {
    // Raised once per call, whether or not anything was waiting to be revealed. It keeps growing
    // until a test sets it back to 0.
    int attempts = 0;
    // OnLocationUnlocked hands out a reference, so the event needs storage that lives as long as
    // the counter.
    Event<const std::string&> unlocked;
    bool IsUnlocked(std::string_view) const override { return false; }
    bool IsPendingAnimation(std::string_view) const override { return false; }
    void TryPlayPendingAnimations() override { ++attempts; }
    Event<const std::string&>& OnLocationUnlocked() override { return unlocked; }
    void Unlock(std::string_view) override {}
    void Lock(std::string_view) override {}
    Location* FindLocation(std::string_view) const override { return nullptr; }
};

// Builds a small scene of four bare map nodes around a real MapManager, with RevealCounter
// answering as the scene's UnlockQueries. Start is called by each test itself, because the world
// map is optional.
class MapSwitching : public testing::HeadlessTest {
protected:
    // `withWorld` false leaves the world map unconfigured.
    void Start(bool withWorld = true) {
        // The managers answer each other through the scene's session.
        SceneRoot()->AddComponent<GameSessionOwner>();
        revealsJoined_ = testing::JoinScene<UnlockQueries>(&reveals_);
        world_ = MakeNode("WorldMap");
        park_ = MakeNode("Park");
        theater_ = MakeNode("Theater");
        // Shares its name with park_, so a lookup of "Park" has two candidates and must show just
        // one of them.
        secondPark_ = MakeNode("Park");
        Node* node = MakeNode("MapManager");
        // The node stays inactive while the roots are assigned, so the manager is switched on with
        // its configuration already in place.
        node->SetActive(false);
        maps_ = node->AddComponent<MapManager>();
        if (withWorld) maps_->worldMapRoot = world_;
        // The null entry sits before Theater, so a search by name has to get past an empty slot to
        // find it.
        maps_->subMapRoots = {park_, nullptr, theater_, secondPark_};
        node->SetActive(true);
    }
    // Compares by node and not by name, since two of the maps are both called "Park". A map from
    // outside the fixture is not included and has to be added by the test.
    std::vector<Node*> Shown() const {
        std::vector<Node*> shown;
        for (Node* map : {world_, park_, theater_, secondPark_})
            if (map->ActiveSelf()) shown.push_back(map);
        return shown;
    }

    RevealCounter reveals_;
    // Declared after reveals_, so it is destroyed first and the registration ends while the
    // counter still exists.
    SessionPartners::Registration<UnlockQueries> revealsJoined_;
    Node* world_ = nullptr;
    Node* park_ = nullptr;
    Node* theater_ = nullptr;
    Node* secondPark_ = nullptr;
    MapManager* maps_ = nullptr;
};

TEST_F(MapSwitching, StartsOnTheWorldMapWithEverySubMapHidden) {
    Start();
    EXPECT_EQ(Shown(), std::vector<Node*>{world_});
    EXPECT_TRUE(maps_->IsInWorldMap());
    EXPECT_EQ(maps_->GetCurrentMapName(), "World");
    EXPECT_EQ(maps_->GetCurrentMapRoot(), world_);
    EXPECT_EQ(testing::ScenePartner<MapNavigator>(), maps_);
}

TEST_F(MapSwitching, EachSwitchShowsOneMapAndTriesTheWaitingReveals) {
    struct Case {
        const char* name;
        std::function<void(MapManager&, Node* other)> act;
        const char* shown;  // the map's node name, or "" for none
        bool world;
        const char* mapName;
        // Empty for the world map, although GetCurrentMapName says "World" there; the flag alone
        // marks that case in a save.
        const char* savedName;
        const char* log;  // a line the switch writes, or ""
        // Total over all the calls in act, failed lookups included: Theater then School gives 1 +
        // 1 = 2.
        int attempts;
    };
    const Case cases[] = {
        {"a sub-map by name", [](MapManager& m, Node*) { m.EnterSubMap("Theater"); }, "Theater",
         false, "Theater", "Theater", "", 1},
        {"the first of two sub-maps with one name",
         [](MapManager& m, Node*) { m.EnterSubMap("Park"); }, "Park", false, "Park", "Park", "", 1},
        {"an unknown name keeps the map and still tries the reveals",
         [](MapManager& m, Node*) { m.EnterSubMap("Nowhere"); }, "WorldMap", true, "World", "",
         "未找到名为 Nowhere 的子地图！", 1},
        // A save made in a sub-map this scene lacks is restored through EnterSubMap.
        {"a restored map name that this scene lacks",
         [](MapManager& m, Node*) {
             // Entering Theater first tells keeping the current map apart from falling back to the
             // world map.
             m.EnterSubMap("Theater");
             m.EnterSubMap("School");
         },
         "Theater", false, "Theater", "Theater", "未找到名为 School 的子地图！", 2},
        {"any map object, also one not configured",
         [](MapManager& m, Node* other) { m.EnterSubMap(other); }, "Attic", false, "Attic", "Attic",
         "[MapManager] 切换地图，当前地图: Attic，调用 TryPlayPendingAnimations", 1},
        {"no object does nothing",
         [](MapManager& m, Node*) { m.EnterSubMap(static_cast<Node*>(nullptr)); }, "WorldMap", true,
         "World", "", "", 0},
        {"back to the world map",
         [](MapManager& m, Node*) {
             // Leaves the world map first, so the return has a visible effect; each of the two
             // switches adds one attempt.
             m.EnterSubMap("Theater");
             m.ReturnToWorld();
         },
         "WorldMap", true, "World", "", "", 2},
        {"a new game starts on the world map",
         [](MapManager& m, Node*) {
             m.EnterSubMap("Park");
             m.ResetToNewGame();
         },
         "WorldMap", true, "World", "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a fresh scene within one test. The framework's own SetUp and TearDown
        // around the test body keep the calls paired.
        TearDown();
        SetUp();
        // The counter belongs to the fixture object and outlives the rebuilt scene. Clearing it
        // before Start means an attempt made during start-up would count too, so the null-object
        // row's 0 also covers start-up.
        reveals_.attempts = 0;
        Start();
        // Not among subMapRoots and hidden beforehand, so only the switch itself can make it
        // visible.
        Node* attic = MakeNode("Attic");
        attic->SetActive(false);
        c.act(*maps_, attic);

        std::vector<Node*> shown = Shown();
        if (attic->ActiveSelf()) shown.push_back(attic);
        // Must stop the row on failure, because shown[0] is read next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Name(), c.shown);
        EXPECT_EQ(maps_->GetCurrentMapRoot(), shown[0]);
        EXPECT_EQ(maps_->IsInWorldMap(), c.world);
        EXPECT_EQ(maps_->GetCurrentMapName(), c.mapName);
        // Both outputs start with wrong values, the flag inverted and the name "stale", so the
        // checks pass only if CaptureForSaveData writes both.
        bool isWorld = !c.world;
        std::string saved = "stale";
        maps_->CaptureForSaveData(isWorld, saved);
        EXPECT_EQ(isWorld, c.world);
        EXPECT_EQ(saved, c.savedName);
        if (*c.log) {
            EXPECT_TRUE(Logged(c.log));
        }
        EXPECT_EQ(reveals_.attempts, c.attempts);
    }
}

TEST_F(MapSwitching, WithoutAWorldMapReturningWarnsAndChangesNothing) {
    Start(/*withWorld=*/false);
    // With no world map there is no current map until a sub-map is entered: null root, empty name,
    // and a save of false with "".
    EXPECT_EQ(maps_->GetCurrentMapRoot(), nullptr);
    EXPECT_FALSE(maps_->IsInWorldMap());
    EXPECT_EQ(maps_->GetCurrentMapName(), "");
    bool isWorld = true;
    std::string saved = "stale";
    maps_->CaptureForSaveData(isWorld, saved);
    EXPECT_FALSE(isWorld);
    EXPECT_EQ(saved, "");

    maps_->EnterSubMap("Theater");
    // Drops the attempt made by entering Theater, so the final 0 shows that the refused return
    // makes none.
    reveals_.attempts = 0;
    maps_->ReturnToWorld();
    EXPECT_TRUE(Logged("未设置大世界根对象！"));
    EXPECT_EQ(maps_->GetCurrentMapRoot(), theater_);
    EXPECT_TRUE(theater_->ActiveSelf());
    EXPECT_EQ(reveals_.attempts, 0);
}

// Unknown input comes back unchanged, which covers the empty string, different letter case and a
// name that is already Chinese.
TEST(LocationNameCN, TranslatesTheSubMapNamesAndPassesAnythingElseThrough) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"School", "学校"},
        {"Park", "公园"},
        {"CarAccident", "车祸现场"},
        {"Theater", "剧院"},
        {"Officefirstfloor", "办公室一楼"},
        {"Officesecondfloor", "办公室二楼"},
        {"Research", "地下研究所"},
        {"Home", "家"},
        {"", ""},
        {"school", "school"},  // exact comparison
        {"Harbour", "Harbour"},
        {"学校", "学校"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocationNameCN::GetChinese(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace lantern
