// A game killed in the middle of a chain of outcomes and resumed from slot 0, the way a
// phone ends an app at any moment.  Slot 0 keeps no visit: what it holds must still
// lead on from where the player was.  For every step of a chain the game is played up
// to that step, slot 0 is all that survives (fresh managers, a fresh scene restoring
// it), and the way on is played from the map.
//
// The bundled chapter's pawnshop: showing 白砚 the burnt bamboo uses that option up and
// opens R1D1E07B; only what follows it (07B, 07C, and 07E placed for a later visit)
// lets him join.  A fixture chain adds a puzzle in between, an "Ask" that comes back to
// its list, a jump and a post event at its end.
#include <functional>
#include <utility>
#include <vector>

#include "bundled_playthrough_fixture.h"
#include "engine/core/scene_manager.h"
#include "game/flow/save_manager.h"
#include "game/scenes/persistent_managers.h"
#include "game/story/event_progress_manager.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::Showing;
using testing::StandInCode;

class ResumedGame : public testing::BundledPlaythrough {
public:
    // The process ends: its memory is gone, its slot files stay.  A new one makes the
    // process-wide managers afresh, reads slot 0 and opens the game scene, whose start
    // restores the record.
    void KillAndResume() {
        SaveManager* saves = SaveManager::Instance();
        ASSERT_NE(saves, nullptr);
        saves->FlushPendingWrites();
        headless.reset();
        view = nullptr;
        Node* persistent = runtime().PersistentRoot();
        for (size_t i = 0; i < persistent->ChildCount(); ++i)
            persistent->Child(i)->Destroy();
        Frames(1);
        ASSERT_EQ(SaveManager::Instance(), nullptr);
        ASSERT_EQ(EventProgressManager::Instance(), nullptr);
        EnsurePersistentManagers(SceneRoot());
        ASSERT_TRUE(SaveManager::Instance()->LoadFromSlot(0));
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_SCENE_NAME));
        Frames(2);
        headless = std::make_unique<HeadlessEventView>(testing::SceneSession());
        view = headless.get();
    }
    bool InTeam(std::string_view name) const {
        return testing::InScene<CharacterSpawner>()->IsCharacterInTeam(name);
    }
};

// One step of a chain, as the player takes it in the test `Game`; `where` names the
// screen it leaves.
template <class Game>
struct Step {
    const char* where;
    std::function<void(Game&)> take;
};

// Plays `chain` up to (not including) step `cut`, kills the game there and resumes it.
template <class Game>
void PlayUpToAndResume(Game& game, const std::vector<Step<Game>>& chain, size_t cut) {
    for (size_t i = 0; i < cut; ++i) {
        SCOPED_TRACE(chain[i].where);
        chain[i].take(game);
        if (game.HasFatalFailure()) return;
    }
    game.KillAndResume();
}

// ---- The pawnshop

// How 白砚 is asked along: he agrees at once; he refuses, and a guess at what he wants
// wins him over; he refuses and the player leaves.
enum class Asking { HeAgrees, AGuessWinsHim, ThePlayerLeaves };

class PawnshopResumed : public ResumedGame,
                        public ::testing::WithParamInterface<std::pair<Asking, size_t>> {
public:
    static std::vector<Step<PawnshopResumed>> Chain(Asking asking) {
        using G = PawnshopResumed;
        std::vector<Step<G>> steps = {
            {"the map", [](G& g) { g.Tap("WorldMap/当铺"); }},
            {"R1D1E07A", [](G& g) { g.Choose("出示烧焦的灯笼竹骨"); }},
            {"R1D1E07B", [](G& g) { g.Choose("请白先生同行"); }},
        };
        if (asking == Asking::HeAgrees) {
            steps.push_back(
                {"the augment area", [](G& g) { g.ConfirmWithHero(testing::ROLL_SUCCEEDS); }});
            steps.push_back({"his answer", [](G& g) { g.Continue(); }});
            return steps;
        }
        steps.push_back({"the augment area", [](G& g) {
                             g.ConfirmWithHero(testing::ROLL_FAILS);
                             ASSERT_EQ(g.Shown(), "R1D1E07C");
                         }});
        if (asking == Asking::AGuessWinsHim) {
            steps.push_back({"R1D1E07C", [](G& g) { g.Succeed("想一想：他要这本子做什么"); }});
            steps.push_back({"the guess", [](G& g) { g.Continue(); }});
        } else {
            steps.push_back({"R1D1E07C", [](G& g) { g.Choose("本子不能给，告辞"); }});
        }
        return steps;
    }

protected:
    // From the map: whatever the pawnshop offers now, 白砚 can be asked (again) and join.
    void AskBaiYanAlong() {
        for (int visit = 0; visit < 2 && !InTeam("白砚"); ++visit) {
            Tap("WorldMap/当铺");
            const std::string shown = Shown();
            if (shown == "R1D1E07A") {
                // The option used up on the way is on offer again.
                Choose("出示烧焦的灯笼竹骨");
                ASSERT_EQ(Shown(), "R1D1E07B");
                Succeed("请白先生同行");
            } else if (shown == "R1D1E07E" || shown == "R1D1E07E2") {
                Succeed("再请白先生同行");
            } else {
                FAIL() << "the pawnshop opens " << shown;
            }
            Continue();
        }
        EXPECT_TRUE(InTeam("白砚"));
        EXPECT_EQ(EventAt("当铺"), "R1D1E07D");
        EXPECT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("戏园"));
    }
};

TEST_P(PawnshopResumed, BaiYanCanStillJoin) {
    const auto [asking, cut] = GetParam();
    GatherWhatThePawnshopAsksFor();
    ASSERT_FALSE(InTeam("白砚"));
    const auto chain = Chain(asking);
    ASSERT_LE(cut, chain.size());
    PlayUpToAndResume<PawnshopResumed>(*this, chain, cut);
    ASSERT_FALSE(HasFatalFailure());
    AskBaiYanAlong();
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

std::vector<std::pair<Asking, size_t>> EveryStepOfEveryAsking() {
    std::vector<std::pair<Asking, size_t>> cases;
    for (Asking asking : {Asking::HeAgrees, Asking::AGuessWinsHim, Asking::ThePlayerLeaves}) {
        for (size_t cut = 0; cut <= PawnshopResumed::Chain(asking).size(); ++cut)
            cases.emplace_back(asking, cut);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PawnshopResumed, ::testing::ValuesIn(EveryStepOfEveryAsking()),
                         [](const auto& info) {
                             const char* asking = info.param.first == Asking::HeAgrees ? "HeAgrees"
                                                  : info.param.first == Asking::AGuessWinsHim
                                                      ? "AGuessWinsHim"
                                                      : "ThePlayerLeaves";
                             return std::string(asking) + "_KilledBeforeStep" +
                                    std::to_string(info.param.second);
                         });

// ---- The boat under the bridge

// 老周 rows in under the bridge: the marks on the vault and the cut rope on the iron ring
// are both to be seen before he turns back.  Killed between the two, slot 0 may hold the
// marks without the rope; when the key is then fished out from the shore, the pier's
// later event must still take the boat in.
class BoatResumed : public ResumedGame, public ::testing::WithParamInterface<size_t> {
public:
    static std::vector<Step<BoatResumed>> Chain() {
        using G = BoatResumed;
        return {
            {"the map", [](G& g) { g.Tap("WorldMap/石桥码头"); }},
            {"R1D1E03A", [](G& g) { g.Choose("请老周撑船进桥洞"); }},
            {"R1D1E03C", [](G& g) { g.Choose("记下桥洞里的记号"); }},
            {"the marks", [](G& g) { g.Continue(); }},
            {"R1D1E03C again", [](G& g) { g.Choose("回到岸上"); }},
            {"老周's answer", [](G& g) { g.Continue(); }},
            {"R1D1E03C once more", [](G& g) { g.Choose("让老周把船靠近桥墩的铁环"); }},
            {"the rope", [](G& g) { g.Continue(); }},
        };
    }
};

TEST_P(BoatResumed, ThePierStillLeadsToTheMarksAndTheRope) {
    JoinBothAtTheTeahouse();
    PlayUpToAndResume<BoatResumed>(*this, Chain(), GetParam());
    ASSERT_FALSE(HasFatalFailure());
    InfoSpawner* infos = testing::InScene<InfoSpawner>();
    // First the key in the crack, from the shore: leaving places the pier's later event,
    // which must still offer the boat while the rope is unseen.
    Tap("WorldMap/石桥码头");
    if (Offers("探身打捞水下发光的东西")) {
        Succeed("探身打捞水下发光的东西");
        Continue();
    }
    Choose("回到岸上");
    while (view->IsOpen() && view->Shows() == Showing::ContinueText)
        Continue();  // 老周 does not turn back while the boat is under the bridge
    if (view->IsOpen()) Close();
    for (int visit = 0;
         visit < 2 && !(infos->HasOwnedSubInfo("InfClue02") && infos->HasOwnedSubInfo("InfClue09"));
         ++visit) {
        Tap("WorldMap/石桥码头");
        if (Offers("请老周再撑一趟船进桥洞")) {
            Choose("请老周再撑一趟船进桥洞");
        } else {
            Choose("请老周撑船进桥洞");
        }
        ASSERT_EQ(Shown(), "R1D1E03C");
        for (const char* look : {"记下桥洞里的记号", "让老周把船靠近桥墩的铁环"}) {
            const auto options = view->Options();
            for (size_t i = 0; i < options.size(); ++i) {
                if (options[i]->displayText != look || view->IsConsumed(i)) continue;
                Choose(look);
                Continue();
            }
        }
        Choose("回到岸上");
        ASSERT_FALSE(view->IsOpen());
    }
    EXPECT_TRUE(infos->HasOwnedSubInfo("InfClue02"));
    EXPECT_TRUE(infos->HasOwnedSubInfo("InfClue09"));
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, BoatResumed,
                         ::testing::Range(size_t{0}, BoatResumed::Chain().size() + 1),
                         [](const auto& info) {
                             return "KilledBeforeStep" + std::to_string(info.param);
                         });

// ---- A fixture chain: a used-up option, a puzzle, an "Ask", a jump, a post event

constexpr const char* FIXTURE_EVENTS = R"({"序章": [
  {"事件ID": "1R1D1E000A", "事件描述内容": "雨夜。"},
  {"事件ID": "A", "事件地点": {"type": "A", "primary": "门"}, "事件描述内容": "一扇门。",
   "事件选项1": {"displayText": "报上名字", "conditionType": "Role", "conditionIds": ["role01"],
                 "hasIdBranch": "B", "noIdBranch": "R-Back"},
   "事件选项2": {"displayText": "离开", "successId": "R-Back", "successProbability": 1}},
  {"事件ID": "B", "事件地点": {"type": "A", "primary": "门"}, "事件描述内容": "门上有锁。",
   "事件选项1": {"displayText": "拨锁", "successId": "R_LOCK", "successProbability": 1},
   "事件选项2": {"displayText": "离开", "successId": "R-Back", "successProbability": 1}},
  {"事件ID": "C", "事件地点": {"type": "A", "primary": "门"}, "事件描述内容": "桌上有信。",
   "事件选项1": {"displayText": "拿信", "conditionType": "Role", "conditionIds": ["role01"],
                 "hasIdBranch": "R_LETTER", "noIdBranch": "R-Back"},
   "事件选项2": {"displayText": "想想", "successId": "R_THINK", "successProbability": 1}},
  {"事件ID": "D", "事件地点": {"type": "A", "primary": "门"}, "事件描述内容": "信封上没有字。",
   "事件选项1": {"displayText": "读信", "successId": "R_READ", "successProbability": 1}},
  {"事件ID": "F", "事件地点": {"type": "A", "primary": "门"}, "事件描述内容": "门后空了。",
   "事件选项1": {"displayText": "离开", "successId": "R-Back", "successProbability": 1}}
]})";
constexpr const char* FIXTURE_REWARDS = R"([
  {"奖励ID": "R-Back", "性质": "Back"},
  {"奖励ID": "R_LOCK", "性质": "Puzzle-code", "跳转事件ID": "P1"},
  {"奖励ID": "R_THINK", "性质": "Ask", "事件描述内容": "信是给谁的？"},
  {"奖励ID": "R_LETTER", "性质": "Single", "事件描述内容": "拿起了信。", "跳转事件ID": "D"},
  {"奖励ID": "R_READ", "性质": "Must", "事件描述内容": "读完了。", "后置事件ID": ["F"]}
])";
constexpr const char* FIXTURE_CHARACTERS = R"([
  {"id": "role01", "name": "墨川", "hp": 40, "skillType": "推理", "skillName": "抽丝剥茧",
   "skillDesc": "", "desc": "", "initialSkillProbability": 10, "initialSkillCost": 2}
])";
constexpr const char* FIXTURE_SCENE = R"({
  "worldMap": {"name": "WorldMap", "size": [19.2, 10.8]},
  "subMaps": [],
  "locations": [
    {"locationName": "门", "map": "WorldMap", "type": "Event", "requireUnlock": false,
     "eventID": "A", "position": [0, 0], "size": [2, 2]}
  ]
})";

class FixtureChainResumed : public ResumedGame, public ::testing::WithParamInterface<size_t> {
public:
    void BeforeBuild() override {
        content_.Put("Data/events.json", FIXTURE_EVENTS);
        content_.Put("Data/rewards.json", FIXTURE_REWARDS);
        content_.Put("Data/Character.json", FIXTURE_CHARACTERS);
        content_.Put("Scenes/GameScene.json", FIXTURE_SCENE);
        // What every game scene reads, empty; the opening video, a stand-in to copy.
        content_.Put("Data/Tools.json", "[]");
        content_.Put("Data/Info.json", R"({"items": []})");
        content_.Put("Data/texts.json", "[]");
        content_.Put("Videos/GameStart.mp4", "not a video");
        Storage::SetContentRoot(content_.Path());
        Resources::ClearCache();
    }
    void SolveTheLock() {
        Node* node = testing::SceneFlow()->Visit().puzzle.instance.Get();
        ASSERT_NE(node, nullptr);
        node->GetComponent<StandInCode>()->Solve("C");
        Frames(1);
    }
    static std::vector<Step<FixtureChainResumed>> Chain() {
        using G = FixtureChainResumed;
        return {
            {"the map", [](G& g) { g.Tap("WorldMap/门"); }},
            {"A", [](G& g) { g.Choose("报上名字"); }},
            {"B", [](G& g) { g.Choose("拨锁"); }},
            {"the lock", [](G& g) { g.SolveTheLock(); }},
            {"C", [](G& g) { g.Choose("想想"); }},
            {"the thought", [](G& g) { g.Continue(); }},
            {"C again", [](G& g) { g.Choose("拿信"); }},
            {"the letter", [](G& g) { g.Continue(); }},
            {"D", [](G& g) { g.Choose("读信"); }},
            {"the reading", [](G& g) { g.Continue(); }},
        };
    }

protected:
    TempFolder content_;
};

TEST_P(FixtureChainResumed, TheWayOnIsStillThere) {
    StandInForThePuzzles();
    PlayUpToAndResume<FixtureChainResumed>(*this, Chain(), GetParam());
    ASSERT_FALSE(HasFatalFailure());
    // From the map, every step of the chain still open is there to take.
    if (EventAt("门") != "F") {
        Tap("WorldMap/门");
        ASSERT_EQ(Shown(), "A");
        Choose("报上名字");
        Choose("拨锁");
        SolveTheLock();
        ASSERT_EQ(Shown(), "C");
        Choose("拿信");
        Continue();
        Choose("读信");
        Continue();
    }
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(EventAt("门"), "F");
    // The chain over, its marks are saved as one uninterrupted play leaves them.
    KillAndResume();
    const EventProgressManager* progress = EventProgressManager::Instance();
    EXPECT_EQ(progress->GetConsumedIndicesForEvent("A"), std::vector<int>{0});
    EXPECT_TRUE(progress->IsOptionConsumed("C", 0));
    EXPECT_EQ(EventAt("门"), "F");
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FixtureChainResumed,
                         // Killed before the first tap, a new game has no slot 0 yet.
                         ::testing::Range<size_t>(1, FixtureChainResumed::Chain().size() + 1),
                         [](const auto& info) {
                             return "KilledBeforeStep" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace lantern
