// The partners of a game session: the table's slots, and two sessions on one thread
// that each find only their own map manager, event view and belongings.
#include "game/core/session_partners.h"

#include <gtest/gtest.h>

#include <memory>

#include "fake_collaborators.h"
#include "game/presentation/headless_event_view.h"
#include "game/story/game_session.h"
#include "game/story/map_manager.h"
#include "game/story/story_conditions.h"
#include "story_scene_fixture.h"

namespace lantern {
namespace {

struct Prompts : PromptBanner {
    void ShowById(std::string_view) override {}
};

TEST(SessionPartnersTable, TheNewestAnswersAndWithdrawingItLeavesNone) {
    SessionPartners partners;
    Prompts first, second;
    EXPECT_EQ(partners.Get<PromptBanner>(), nullptr);
    auto firstJoined = partners.Register<PromptBanner>(&first);
    EXPECT_EQ(partners.Get<PromptBanner>(), &first);
    {
        auto secondJoined = partners.Register<PromptBanner>(&second);
        EXPECT_EQ(partners.Get<PromptBanner>(), &second);
        // An older registration going does not take the newer one with it.
        firstJoined.Withdraw();
        EXPECT_EQ(partners.Get<PromptBanner>(), &second);
    }
    EXPECT_EQ(partners.Get<PromptBanner>(), nullptr);
    // Another interface's slot is a slot of its own.
    EXPECT_EQ(partners.Get<MapNavigator>(), nullptr);
    // Registering nobody sets nothing.
    auto nobody = partners.Register<PromptBanner>(static_cast<PromptBanner*>(nullptr));
    EXPECT_EQ(partners.Get<PromptBanner>(), nullptr);
}

TEST(SessionPartnersTable, AMovedRegistrationWithdrawsOnceAndOneMayOutliveItsTable) {
    Prompts prompts;
    SessionPartners::Registration<PromptBanner> kept;
    {
        SessionPartners partners;
        auto joined = partners.Register<PromptBanner>(&prompts);
        kept = std::move(joined);
        joined.Withdraw();  // the moved-from one holds nothing
        EXPECT_EQ(partners.Get<PromptBanner>(), &prompts);
        SessionPartners::Registration<PromptBanner> other = std::move(kept);
        kept = std::move(other);
        EXPECT_EQ(partners.Get<PromptBanner>(), &prompts);
    }
    kept.Withdraw();  // the table has gone: nothing to clear, nothing touched
}

// ---- Two game sessions on one thread

constexpr const char* EVENTS = R"({"s": [
  {"事件ID": "E1", "事件描述内容": "门后有光。",
   "事件选项1": {"displayText": "推门", "successId": "R_OK"}},
  {"事件ID": "E2", "事件描述内容": "桥下有水。",
   "事件选项1": {"displayText": "过桥", "successId": "R_OK"}}
]})";
constexpr const char* REWARDS = R"([{"奖励ID": "R_OK", "性质": "Plain"}])";

// The maps, a map place, an event place, a headless view and the belongings of one
// session, all under `root`.
struct SessionScene {
    SessionScene(Node* root, const std::string& event)
        : session(SessionOf(root)), belongings(session->Partners()) {
        world = root->AddChild("World");
        subMap = root->AddChild("SubMap");
        Node* mapsNode = root->AddChild("MapManager");
        mapsNode->SetActive(false);
        maps = mapsNode->AddComponent<MapManager>();
        maps->worldMapRoot = world;
        maps->subMapRoots = {subMap};
        mapsNode->SetActive(true);

        Node* gate = root->AddChild("Gate");
        gate->SetActive(false);
        mapPlace = gate->AddComponent<Location>();
        mapPlace->type = LocationObjectType::Map;
        mapPlace->locationName = "Gate";
        mapPlace->subMapRoot = subMap;
        gate->SetActive(true);

        Node* door = root->AddChild("Door");
        door->SetActive(false);
        eventPlace = door->AddComponent<Location>();
        eventPlace->locationName = "Door";
        eventPlace->eventID = event;
        door->SetActive(true);

        view = std::make_unique<HeadlessEventView>(session);
    }
    static GameSession* SessionOf(Node* root) {
        auto* owner = root->GetComponent<GameSessionOwner>();
        if (!owner) owner = root->AddComponent<GameSessionOwner>();
        return &owner->Session();
    }

    GameSession* session = nullptr;
    testing::FakeBelongings belongings;
    Node* world = nullptr;
    Node* subMap = nullptr;
    MapManager* maps = nullptr;
    Location* mapPlace = nullptr;
    Location* eventPlace = nullptr;
    std::unique_ptr<HeadlessEventView> view;
};

class TwoSessions : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        PutTable("events", EVENTS);
        PutTable("rewards", REWARDS);
        BuildScene();
        // The second scene is not the runtime's: a root of its own, on the same thread.
        otherRoot_ = std::make_unique<Node>("OtherScene");
        first_ = std::make_unique<SessionScene>(SceneRoot(), "E1");
        second_ = std::make_unique<SessionScene>(otherRoot_.get(), "E2");
        first_->belongings.team = {"role02"};
    }
    void TearDown() override {
        second_.reset();
        otherRoot_.reset();
        first_.reset();
        StorySceneTest::TearDown();
    }

    std::unique_ptr<Node> otherRoot_;
    std::unique_ptr<SessionScene> first_;
    std::unique_ptr<SessionScene> second_;
};

TEST_F(TwoSessions, EachFindsOnlyItsOwnPartners) {
    ASSERT_NE(first_->session, second_->session);
    EXPECT_EQ(first_->session, testing::SceneSession());
    EXPECT_EQ(first_->session->Partners().Get<MapNavigator>(), first_->maps);
    EXPECT_EQ(second_->session->Partners().Get<MapNavigator>(), second_->maps);
    EXPECT_EQ(first_->session->Partners().Get<EventView>(), first_->view.get());
    EXPECT_EQ(second_->session->Partners().Get<EventView>(), second_->view.get());
    EXPECT_EQ(second_->session->Partners().Get<TeamQueries>(), &second_->belongings);

    // A map place enters the sub-map of its own session's manager.
    second_->mapPlace->HandleMap();
    EXPECT_EQ(second_->maps->GetCurrentMapRoot(), second_->subMap);
    EXPECT_TRUE(first_->maps->IsInWorldMap());

    // An event place opens its event in its own session's view.
    first_->eventPlace->HandleEvent();
    ASSERT_TRUE(first_->view->IsOpen());
    EXPECT_EQ(first_->view->ShownEvent()->EventID, "E1");
    EXPECT_FALSE(second_->view->IsOpen());
    second_->eventPlace->HandleEvent();
    ASSERT_TRUE(second_->view->IsOpen());
    EXPECT_EQ(second_->view->ShownEvent()->EventID, "E2");
    EXPECT_EQ(first_->view->ShownEvent()->EventID, "E1");

    // A branch condition reads the belongings of the session it is asked in.
    OptionData option;
    option.conditionType = "Role";
    option.conditionIds = {"role02"};
    EXPECT_TRUE(CheckCondition(first_->session->Partners(), option));
    EXPECT_FALSE(CheckCondition(second_->session->Partners(), option));
}

TEST_F(TwoSessions, OneSceneGoingLeavesTheOthersPartnersInPlace) {
    second_.reset();
    otherRoot_.reset();
    EXPECT_EQ(first_->session->Partners().Get<MapNavigator>(), first_->maps);
    EXPECT_EQ(first_->session->Partners().Get<EventView>(), first_->view.get());
    EXPECT_EQ(first_->session->Partners().Get<TeamQueries>(), &first_->belongings);
    first_->mapPlace->HandleMap();
    EXPECT_EQ(first_->maps->GetCurrentMapRoot(), first_->subMap);
}

}  // namespace
}  // namespace lantern
