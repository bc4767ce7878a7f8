// The bundled chapter played through the headless view on the real game scene: outcome
// texts and what follows them, information and tools gained, HP lost, members joining,
// places unlocked by outcomes and revealed once the panel closes, the theatre entered,
// the culvert that carries the player into it, the puzzles, and every ending.
#include "bundled_playthrough_fixture.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::BundledPlaythrough;
using testing::Showing;
using testing::StandInCode;
using testing::StandInReasoning;

TEST_F(BundledPlaythrough, OutcomesOpenTheTownAndTheTheatre) {
    InfoSpawner* infos = testing::InScene<InfoSpawner>();
    ToolSpawner* tools = testing::InScene<ToolSpawner>();
    CharacterSpawner* team = testing::InScene<CharacterSpawner>();
    LocationUnlockManager* unlocks = testing::InScene<LocationUnlockManager>();
    ASSERT_FALSE(Place("WorldMap/钟楼")->IsTappable());
    ASSERT_FALSE(Place("WorldMap/戏园")->IsTappable());

    // The newsstand: an "Ask" outcome with a text, an item and a tool, then its list.
    Tap("WorldMap/报亭");
    ASSERT_EQ(Shown(), "R1D1E06A");
    Choose("买下放灯夜第二天的那份晚报");
    ASSERT_EQ(view->Shows(), Showing::ContinueText);
    EXPECT_TRUE(TextHas("哑伯收了钱"));
    EXPECT_TRUE(TextHas("获得工具"));
    EXPECT_TRUE(TextHas("获得信息"));
    Continue();
    EXPECT_EQ(Shown(), "R1D1E06A");
    ASSERT_EQ(view->Shows(), Showing::Options);
    EXPECT_TRUE(view->IsConsumed(0));  // "Ask" used it up
    EXPECT_TRUE(infos->HasOwnedSubInfo("InfNews01"));
    EXPECT_TRUE(tools->HasTool("Tool06"));
    EXPECT_TRUE(infos->IsListContainerActive());  // the new item's list, not the tool list
    Choose("离开报亭");
    EXPECT_FALSE(view->IsOpen());

    // The lantern shop: the paper opens the back room, where 苏伯 hands over the diary
    // (nothing to refuse: it is the one option); the diary unlocks the bell tower,
    // revealed once the panel is closed, and places the shop's later event.
    Tap("WorldMap/灯笼铺");
    Choose("走进里屋，向苏伯问起那一夜");
    ASSERT_EQ(Shown(), "R1D1E01C");
    EXPECT_EQ(view->Options().size(), 1u);
    Choose("接过日记");  // "Must": no augment, the text, then the close
    ASSERT_EQ(view->Shows(), Showing::ContinueText);
    EXPECT_TRUE(TextHas("钟楼上能看见戏园的灯"));
    EXPECT_TRUE(unlocks->IsUnlocked("钟楼"));
    EXPECT_TRUE(unlocks->IsPendingAnimation("钟楼"));
    Continue();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(EventAt("灯笼铺"), "R1D1E01I");
    EXPECT_FALSE(unlocks->IsPendingAnimation("钟楼"));
    RunSeconds(1);  // the reveal

    // The bell tower: a "Single" climb whose text jumps into the bell room; the rope.
    Tap("WorldMap/钟楼");
    ASSERT_EQ(Shown(), "R1D1E09A");
    Succeed("攀上断开的楼梯");
    EXPECT_TRUE(TextHas("行动成功"));
    EXPECT_TRUE(TextHas("麻绳"));
    Continue();
    ASSERT_EQ(Shown(), "R1D1E09B");
    Choose("解下钟锤上的麻绳");
    EXPECT_TRUE(TextHas("获得工具"));
    Continue();
    EXPECT_TRUE(tools->HasTool("Tool07"));
    Choose("下楼离开");  // the next climb finds the bell room with a short return text
    EXPECT_EQ(EventAt("钟楼"), "R1D1E09H");

    // The teahouse: 林小满 joins; the question to the boatman fails its condition and
    // leads to the arm wrestling, lost ("More": back to the list of the event before),
    // which costs HP; 周铁 joins anyway and opens the pharmacy's back door.  With both
    // in the team their offer is placed there, and the members' skills count from then.
    Tap("WorldMap/雨巷茶馆");
    Choose("向林小满打听那一夜");
    EXPECT_TRUE(TextHas("林小满加入队伍"));
    Continue();
    EXPECT_TRUE(unlocks->IsUnlocked("当铺"));
    EXPECT_FALSE(testing::SceneFlow()->Model().SkillUnlocked());
    Choose("走到窗边，和那个撑船的汉子搭话");
    ASSERT_EQ(Shown(), "R1D1E02B");
    const int hpBefore = Hp();
    Fail("和老周掰手腕");
    ASSERT_EQ(view->Shows(), Showing::ContinueText);
    EXPECT_TRUE(TextHas("行动失败"));
    EXPECT_TRUE(TextHas("周铁加入队伍"));
    EXPECT_EQ(Hp(), hpBefore - 4);
    EXPECT_TRUE(team->IsCharacterInTeam("role03"));
    EXPECT_EQ(EventAt("雨巷茶馆"), "R1D1E05B");
    EXPECT_TRUE(testing::SceneFlow()->Model().SkillUnlocked());
    Continue();
    EXPECT_EQ(Shown(), "R1D1E05B");  // their offer, read at once
    Choose("收下桂花糕");
    Continue();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(EventAt("雨巷茶馆"), "R1D1E02C");
    RunSeconds(1);
    Tap("WorldMap/药铺后门");
    EXPECT_EQ(Shown(), "R1D1E08A");
    Close();

    // The pier: 周铁 takes the boat under the bridge; the marks there unlock the theatre.
    Tap("WorldMap/石桥码头");
    Choose("请老周撑船进桥洞");
    ASSERT_EQ(Shown(), "R1D1E03C");
    Choose("记下桥洞里的记号");
    EXPECT_TRUE(unlocks->IsUnlocked("戏园"));
    Continue();
    Choose("回到岸上");
    RunSeconds(1);

    // The theatre is a map place: a tap enters its sub-map.
    Tap("WorldMap/戏园");
    EXPECT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
    Frames(1);
    Tap("Theater/戏台");
    EXPECT_EQ(Shown(), "R1D1E10A");
    Choose("离开戏园，回到镇上");  // "mainmap": back to the world, no text
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

TEST_F(BundledPlaythrough, TheCulvertCarriesThePlayerIntoTheTheatreAndRevealsTheWaterRoom) {
    StandInForThePuzzles();
    JoinBothAtTheTeahouse();
    LocationUnlockManager* unlocks = testing::InScene<LocationUnlockManager>();
    ASSERT_FALSE(unlocks->IsUnlocked("戏园"));
    RideTheCulvertIntoTheTheatre();
    EXPECT_TRUE(unlocks->IsUnlocked("戏园"));
    EXPECT_TRUE(unlocks->IsUnlocked("台底"));
    EXPECT_FALSE(unlocks->IsPendingAnimation("台底"));  // revealed on the map it is on
    EXPECT_TRUE(Place("Theater/台底")->IsTappable());
    // The cellar is where the back door leads from now on.
    EXPECT_EQ(EventAt("药铺后门"), "R1D1E08C");
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

TEST_F(BundledPlaythrough, ThePuzzlesStartWithTheirIds) {
    // Each start keeps the puzzle it was asked for and opens its screen; a puzzle whose
    // screen is not registered logs that its template is missing instead.
    struct Case {
        const char* event;
        const char* label;
        PuzzleKind type;
        const char* id;
        const char* error;
    };
    const Case cases[] = {
        {"R1D1E08A", "拨动铜锁的*转盘*", PuzzleKind::Password, "PWD_YaoPu",
         "未找到拼图预制体：Prefabs/Puzzle/PuzzleCode"},
        {"R1D1E09B", "拨弄铁匣上的*铜锁*", PuzzleKind::Password, "PWD_ZhongShi",
         "未找到拼图预制体：Prefabs/Puzzle/PuzzleCode"},
        {"R1D1E07F", "拨开苏晚那一格抽屉上的*铜锁*", PuzzleKind::Password, "PWD_CunGui",
         "未找到拼图预制体：Prefabs/Puzzle/PuzzleCode"},
        {"R1D1E10A", "拨弄活板上的*字码锁*", PuzzleKind::Password, "PWD_TaiBan",
         "未找到拼图预制体：Prefabs/Puzzle/PuzzleCode"},
        {"R1D2E13G", "把线索串起来", PuzzleKind::Reasoning, "LG_ShuiLu",
         "未找到推理谜题预制体：Prefabs/Puzzle/PuzzleReasoning"},
        {"R1D2E13H", "把线索串起来", PuzzleKind::Reasoning, "LG_ZuoDeng",
         "未找到推理谜题预制体：Prefabs/Puzzle/PuzzleReasoning"},
    };
    StoryFlow* flow = testing::SceneFlow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        flow->ShowNextStep(testing::SceneEvents()->GetEventById(c.event));
        Choose(c.label);
        EXPECT_NE(static_cast<bool>(flow->Visit().puzzle.instance), Logged(c.error));
        EXPECT_TRUE(flow->Visit().puzzle.isInPuzzle);
        EXPECT_EQ(flow->Visit().puzzle.currentPuzzleType, c.type);
        EXPECT_EQ(flow->Visit().puzzle.currentPuzzleId, c.id);
        EXPECT_EQ(flow->Visit().puzzle.puzzleCharacter, Hero());  // the protagonist's
        flow->CloseCurrentPuzzle();
        Close();
    }
}

TEST_F(BundledPlaythrough, TheBellRoomBoxOpensOnce) {
    StandInForThePuzzles();
    BuyTheEveningPaper();
    Tap("WorldMap/灯笼铺");
    Choose("走进里屋，向苏伯问起那一夜");
    Choose("接过日记");
    Continue();
    RunSeconds(1);
    Tap("WorldMap/钟楼");
    Succeed("攀上断开的楼梯");
    Continue();
    SolvePuzzle<StandInCode>("拨弄铁匣上的*铜锁*", "PWD_ZhongShi", "R1D1E09C");
    Choose("收起戏单");
    Continue();
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue06"));
    // Back in the bell room the box stands open: no lock to solve again.  The rope is
    // still on the hammer and can be taken, once.
    Tap("WorldMap/钟楼");
    ASSERT_EQ(Shown(), "R1D1E09D");
    for (const OptionData* option : view->Options())
        EXPECT_EQ(option->displayText.find("铜锁"), std::string::npos);
    Choose("走到钟锤跟前");
    EXPECT_TRUE(TextHas("麻绳解下来"));
    Continue();
    EXPECT_TRUE(testing::InScene<ToolSpawner>()->HasTool("Tool07"));
    EXPECT_TRUE(view->IsConsumed(1));
}

TEST_F(BundledPlaythrough, ARopeTakenBeforeTheBoxIsNotOnTheHammerAfter) {
    StandInForThePuzzles();
    BuyTheEveningPaper();
    Tap("WorldMap/灯笼铺");
    Choose("走进里屋，向苏伯问起那一夜");
    Choose("接过日记");
    Continue();
    RunSeconds(1);
    Tap("WorldMap/钟楼");
    Succeed("攀上断开的楼梯");
    Continue();
    Choose("解下钟锤上的麻绳");
    Continue();
    SolvePuzzle<StandInCode>("拨弄铁匣上的*铜锁*", "PWD_ZhongShi", "R1D1E09C");
    Choose("收起戏单");
    Continue();
    Tap("WorldMap/钟楼");
    ASSERT_EQ(Shown(), "R1D1E09D");
    EXPECT_EQ(view->ShownEvent()->Description.find("系着"), std::string::npos);
    Choose("走到钟锤跟前");
    EXPECT_TRUE(TextHas("勒痕"));
    EXPECT_FALSE(TextHas("获得工具"));
}

TEST_F(BundledPlaythrough, LeavingTownAtDawnNeedsNoRoll) {
    JoinBothAtTheTeahouse();
    TakeTheBoatUnderTheBridge();
    ReachTheDressingRoom();
    TakeTheHairpin();
    EXPECT_FALSE(testing::InScene<LocationUnlockManager>()->IsUnlocked("化妆间"));
    testing::InScene<MapManager>()->ReturnToWorld();
    Frames(1);
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01D");
    Tap("WorldMap/灯笼铺");
    // The ferry is asked about once more, and staying keeps the dawn scene and its way
    // out: the climax is still to come.
    Choose("把银簪留给苏伯，搭早班船离开檐水镇");  // no augment
    ASSERT_EQ(Shown(), "R1D1E01J");
    Choose("把船票揣回口袋，留下来");
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(EventAt("灯笼铺"), "R1D1E01D");
    Tap("WorldMap/灯笼铺");
    Choose("把银簪留给苏伯，搭早班船离开檐水镇");
    ASSERT_EQ(Shown(), "R1D1E01J");
    Choose("上船，离开檐水镇");  // the hairpin in hand: no augment
    ExpectEnding("END_LiZhen", "早班船离岸的时候");
}

TEST_F(BundledPlaythrough, GoingThroughTheMirrorAloneDrowns) {
    JoinBothAtTheTeahouse();
    TakeTheBoatUnderTheBridge();
    ReachTheDressingRoom();
    ChooseAndLose("独自推开镜中的那扇门");  // alone: the base chance, no companion
    ExpectEnding("END_ShuiDiDeng", "最远的那一盏，有人提着");
}

TEST_F(BundledPlaythrough, TheMirrorDoorOpensTheWaterRoom) {
    JoinBothAtTheTeahouse();
    TakeTheBoatUnderTheBridge();
    ReachTheDressingRoom();
    Choose("独自推开镜中的那扇门");  // the roll won, with no companion to pick
    ASSERT_EQ(view->Shows(), Showing::ContinueText);
    Continue();  // the dressing room with its mirror door open
    EXPECT_EQ(Shown(), "R1D1E12C");
    EXPECT_EQ(EventAt("化妆间"), "R1D1E12C");
    EXPECT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("台底"));
    Choose("拾起银簪");
    Continue();
    RunSeconds(1);
    Tap("Theater/台底");
    EXPECT_EQ(Shown(), "R1D2E13A");
}

// The finale's choices, each a route from the boat at the pier to an ending.  What the
// player worked out and who came along open some of them: the name (the lamp maker's
// board), 白砚's old account (asked at the pawnshop), 老周 rowing into the fog (the
// marks he showed under the bridge), 林小满's song (what she remembered).
struct FinaleStep {
    enum Kind { Choose, Succeed, Fail, Continue } kind;
    const char* label = "";
};
struct FinaleRoute {
    const char* name;
    std::vector<FinaleStep> steps;
    const char* ending;
    const char* words;  // in the ending's text
};

class BundledFinale : public BundledPlaythrough,
                      public ::testing::WithParamInterface<FinaleRoute> {};

TEST_P(BundledFinale, EndsAsItsChoicesSay) {
    PlayToTheFinale();
    for (const FinaleStep& step : GetParam().steps) {
        SCOPED_TRACE(step.label);
        switch (step.kind) {
            case FinaleStep::Choose:
                Choose(step.label);
                break;
            case FinaleStep::Succeed:
                Succeed(step.label);
                break;
            case FinaleStep::Fail:
                Fail(step.label);
                break;
            case FinaleStep::Continue:
                Continue();
                break;
        }
        if (HasFatalFailure()) return;
    }
    ExpectEnding(GetParam().ending, GetParam().words);
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

using S = FinaleStep;
const FinaleRoute FINALE_ROUTES[] = {
    {"TheRopeAndHerName",
     {{S::Succeed, "抓起码头上的缆绳，拦下那条船"},
      {S::Continue},
      {S::Choose, "叫她一声：云袖"},
      {S::Continue},
      {S::Choose, "扶她们上岸，回灯笼铺去"}},
     "END_DengGui",
     "灯笼里的东西，我看明白了"},
    {"HerNameFromTheShore",
     {{S::Choose, "叫出船头那人的名字"},
      {S::Continue},
      {S::Choose, "回头看向白砚：“白先生，那笔旧账，该对了。”"},
      {S::Continue},
      {S::Choose, "扶她们上岸，回灯笼铺去"}},
     "END_DengGui",
     "白砚按了手印"},
    {"LaoZhouRowsIntoTheFog",
     {{S::Fail, "抓起码头上的缆绳，拦下那条船"},
      {S::Continue},
      {S::Choose, "请老周撑船追进雾里"},
      {S::Continue},
      {S::Choose, "松开船帮，让她走"}},
     "END_ZhongTing",
     "钟楼上的钟，再也没有响过"},
    {"LinXiaomanSingsHerBack",
     {{S::Fail, "抓起码头上的缆绳，拦下那条船"},
      {S::Continue},
      {S::Choose, "让林小满朝雾里唱那出《灯下》"},
      {S::Continue},
      {S::Choose, "叫她一声：云袖"},
      {S::Continue},
      {S::Choose, "扶她们上岸，回灯笼铺去"}},
     "END_DengGui",
     "灯笼铺的门板重新全卸了下来"},
    {"TheShoreRunLost",
     {{S::Fail, "抓起码头上的缆绳，拦下那条船"}, {S::Continue}, {S::Fail, "沿着河岸追那盏白灯"}},
     "END_ZhongTing",
     "漂过水口"},
    {"SuBoDoesNotKeepHer",
     {{S::Succeed, "抓起码头上的缆绳，拦下那条船"},
      {S::Continue},
      {S::Fail, "告诉她：苏伯还在铺子里等她"}},
     "END_ZhongTing",
     "钟楼上的钟，再也没有响过"},
    {"AccusingTheWrongMan",
     {{S::Succeed, "指着白砚，大喊“就是他”"}},
     "END_XiSan",
     "船头的人，不见了"},
    {"AnAccusationNobodyBelieves",
     {{S::Fail, "指着白砚，大喊“就是他”"}, {S::Continue}, {S::Fail, "沿着河岸追那盏白灯"}},
     "END_ZhongTing",
     "出镇的水口"},
};

INSTANTIATE_TEST_SUITE_P(BundledPlaythrough, BundledFinale, ::testing::ValuesIn(FINALE_ROUTES),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the lamp maker's name the finale's call finds no name, and that call is made
// once; the shout to 苏晚 is heard but does not stop the boat.
TEST_F(BundledPlaythrough, TheFinaleWithoutTheLampMakerLeavesTheNameUnsaid) {
    StandInForThePuzzles();
    JoinBothAtTheTeahouse();
    TakeTheBoatUnderTheBridge();
    ReachTheDressingRoom();
    TakeTheHairpin();
    RideTheCulvertIntoTheTheatre();
    WorkOutTheRouteOfTheLanternNight();
    testing::InScene<MapManager>()->ReturnToWorld();
    Frames(1);
    ASSERT_EQ(EventAt("石桥码头"), "R1D2E14A");
    Tap("WorldMap/石桥码头");
    Choose("叫出船头那人的名字");
    EXPECT_TRUE(TextHas("叫不出一个名字"));
    Continue();
    EXPECT_TRUE(view->IsConsumed(1));
    Choose("朝船上喊：晚晚！");
    EXPECT_TRUE(TextHas("娘，是川哥"));
    Continue();
    ASSERT_EQ(Shown(), "R1D2E14A");
    EXPECT_TRUE(view->IsConsumed(2));
    // On the steps, neither her name nor 白砚's account is at hand.
    Succeed("抓起码头上的缆绳，拦下那条船");
    Continue();
    ASSERT_EQ(Shown(), "R1D2E14C");
    Choose("叫她一声：云袖");
    EXPECT_TRUE(TextHas("叫不出她的名字"));
    Continue();
    Choose("回头看向白砚：“白先生，那笔旧账，该对了。”");
    EXPECT_TRUE(TextHas("只肯对问过他的人说"));
    Continue();
    Choose("松开船帮，让她走");
    ExpectEnding("END_ZhongTing", "钟楼上的钟，再也没有响过");
}

TEST_F(BundledPlaythrough, TheTicketsNumberOpensTheStubDrawerWithTheNoteInside) {
    StandInForThePuzzles();
    GatherWhatThePawnshopAsksFor();
    InfoSpawner* infos = testing::InScene<InfoSpawner>();
    RecruitBaiYan();
    Tap("WorldMap/当铺");
    // Before the bracelet is redeemed the stubs are still the shop's books.
    Choose("问白砚：苏晚当掉的那只镯子，存根还在吗");
    EXPECT_TRUE(TextHas("不给外人翻"));
    Continue();
    EXPECT_FALSE(view->IsConsumed(3));
    Choose("用铜钥匙打开挂红绳的寄存箱");
    Continue();
    EXPECT_TRUE(infos->HasOwnedSubInfo("InfClue04"));
    EXPECT_EQ(EventAt("当铺"), "R1D1E07D2");  // no box left to open there
    Choose("拿出当票，赎回苏晚的银镯");
    EXPECT_TRUE(TextHas("我收过两回"));
    Continue();
    EXPECT_TRUE(testing::InScene<ToolSpawner>()->HasTool("Tool08"));
    // 白砚 reads the ticket's number out and leaves the cabinet to the player.
    Choose("问白砚：苏晚当掉的那只镯子，存根还在吗");
    EXPECT_TRUE(TextHas("获得信息"));
    Continue();
    ASSERT_TRUE(infos->HasOwnedSubInfo("InfCode02"));
    EXPECT_NE(infos->GetProcessedDescription("InfCode02").find("第"), std::string::npos);
    ASSERT_EQ(Shown(), "R1D1E07F");
    EXPECT_EQ(EventAt("当铺"), "R1D1E07F");
    SolvePuzzle<StandInCode>("拨开苏晚那一格抽屉上的*铜锁*", "PWD_CunGui", "R1D1E07G");
    EXPECT_NE(view->ShownEvent()->Description.find("照办"), std::string::npos);
    Choose("收起存根和纸条");
    EXPECT_TRUE(TextHas("获得信息"));
    Continue();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(infos->HasOwnedSubInfo("InfClue10"));
    // The drawer is locked again and the pawnshop offers neither box nor drawer.
    ASSERT_EQ(EventAt("当铺"), "R1D1E07H");
    Tap("WorldMap/当铺");
    EXPECT_FALSE(Offers("铜钥匙"));
    EXPECT_FALSE(Offers("铜锁"));
    Choose("问白砚：那张胭脂纸条，是谁递进来的");
    EXPECT_TRUE(TextHas("去年冬月"));
    Continue();
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

// Opened at the first meeting, the box stays open whether 白砚 comes along or not.
class BoxOpenedBeforeBaiYanDecides : public BundledPlaythrough,
                                     public ::testing::WithParamInterface<bool> {};

TEST_P(BoxOpenedBeforeBaiYanDecides, IsNotOfferedAgain) {
    const bool joins = GetParam();
    GatherWhatThePawnshopAsksFor();
    Tap("WorldMap/当铺");
    Choose("用铜钥匙打开挂红绳的寄存箱");
    Continue();
    Choose("出示烧焦的灯笼竹骨");
    if (joins) {
        Succeed("请白先生同行");
        Continue();
    } else {
        Fail("请白先生同行");
        ASSERT_EQ(Shown(), "R1D1E07C");
        Choose("本子不能给，告辞");
    }
    ASSERT_FALSE(view->IsOpen());
    ASSERT_EQ(EventAt("当铺"), joins ? "R1D1E07D2" : "R1D1E07E2");
    Tap("WorldMap/当铺");
    EXPECT_FALSE(Offers("铜钥匙"));
    EXPECT_EQ(Offers("赎回苏晚的银镯"), joins);
}

INSTANTIATE_TEST_SUITE_P(BundledPlaythrough, BoxOpenedBeforeBaiYanDecides, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HeJoins" : "HeRefuses"; });

TEST_F(BundledPlaythrough, TheTrapdoorUnderTheLampOpensWithTheWordsOfThePlaybill) {
    StandInForThePuzzles();
    ReadThePlaybillAndOpenTheTheatre();
    LocationUnlockManager* unlocks = testing::InScene<LocationUnlockManager>();
    ASSERT_FALSE(unlocks->IsUnlocked("台底"));
    Tap("WorldMap/戏园");
    Frames(1);
    Tap("Theater/戏台");
    ASSERT_EQ(Shown(), "R1D1E10A");
    SolvePuzzle<StandInCode>("拨弄活板上的*字码锁*", "PWD_TaiBan", "R1D1E10E");
    // Down the ladder: the water room becomes a place on the theatre's map, met from its
    // own place like any other, and the stage above knows where its trapdoor leads.
    Choose("顺着木梯下到台底");
    Continue();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
    EXPECT_TRUE(unlocks->IsUnlocked("台底"));
    EXPECT_EQ(EventAt("戏台"), "R1D1E10D");
    RunSeconds(1);
    Tap("Theater/台底");
    ASSERT_EQ(Shown(), "R1D2E13A");
    // A board whose clues are missing says what is missing and leaves the room's list.
    Choose("把线索串起来：放灯那夜，苏晚是怎么到这里来的");
    EXPECT_TRUE(TextHas("这条路串不起来"));
    Continue();
    ASSERT_EQ(Shown(), "R1D2E13A");
    ASSERT_EQ(view->Shows(), Showing::Options);
    Choose("离开台底，回到镇上");
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
    Tap("WorldMap/戏园");
    Frames(1);
    Tap("Theater/戏台");
    EXPECT_FALSE(Offers("字码锁"));
    Succeed("检查那盏走马灯");
    Continue();
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue03"));
    EXPECT_EQ(EventAt("戏台"), "R1D1E10D2");
    Choose("走下戏台");  // the stage has nothing left: the reader stays in the theatre
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
    Tap("Theater/台底");
    EXPECT_EQ(Shown(), "R1D2E13I");
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

TEST_F(BundledPlaythrough, TheWorkbenchIsNotSearchedAgainOnceTheBambooIsFound) {
    Tap("WorldMap/灯笼铺");
    Succeed("仔细检查*工作台*");
    Continue();
    Choose("走进里屋，向苏伯问起那一夜");  // before the paper: he sends the reader out
    ASSERT_EQ(Shown(), "R1D1E01E");
    Choose("答应苏伯，先去报亭看看");
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01H2");
    BuyTheEveningPaper();
    Tap("WorldMap/灯笼铺");
    EXPECT_FALSE(Offers("工作台"));
    Choose("向苏伯问起那一夜");
    Choose("接过日记");
    Continue();
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01I2");
    Tap("WorldMap/灯笼铺");
    EXPECT_FALSE(Offers("工作台"));
}

// The hairpin brings the dawn scene to the lantern shop, which offers no search of the
// workbench: the burnt bamboo 白砚 and the lamp maker's board need is still there, kept
// by 苏伯 under the lamp shade, and once found the shade shows only its drawing.
TEST_F(BundledPlaythrough, TheBambooIsStillAtTheShopAfterTheHairpin) {
    JoinBothAtTheTeahouse();
    TakeTheBoatUnderTheBridge();
    ReachTheDressingRoom();
    TakeTheHairpin();
    testing::InScene<MapManager>()->ReturnToWorld();
    Frames(1);
    Tap("WorldMap/灯笼铺");
    ASSERT_EQ(Shown(), "R1D1E01D");
    Choose("替苏伯掖好被角，离开");
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01L");
    Tap("WorldMap/灯笼铺");
    Choose("看看工作台上那张没糊完的灯罩");  // no roll: 苏伯 has it ready
    EXPECT_TRUE(TextHas("竹骨里嵌着一根细细的铜丝"));
    EXPECT_TRUE(TextHas("获得信息"));
    Continue();
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue01"));
    EXPECT_TRUE(view->IsConsumed(2));
    Choose("轻轻带上门，离开");
    // The later visit (苏伯 has told of her mother) shows the shade's drawing instead.
    Tap("WorldMap/灯笼铺");
    Succeed("问苏伯：晚晚的娘，是个什么样的人");
    Continue();
    Choose("轻轻带上门，离开");
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01L2");
    Tap("WorldMap/灯笼铺");
    Choose("看看工作台上那张没糊完的灯罩");
    EXPECT_TRUE(TextHas("半掩的门"));
    EXPECT_FALSE(TextHas("获得信息"));
}

TEST_F(BundledPlaythrough, TheBambooFoundAfterTheDiaryEndsTheSearching) {
    BuyTheEveningPaper();
    Tap("WorldMap/灯笼铺");
    Choose("走进里屋，向苏伯问起那一夜");
    Choose("接过日记");
    Continue();
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01I");
    Tap("WorldMap/灯笼铺");
    Succeed("再翻一遍*工作台*");
    Continue();
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue01"));
    EXPECT_EQ(EventAt("灯笼铺"), "R1D1E01I2");
}

// Neither a question asked before the paper is read nor a search that finds nothing uses
// the option up: the diary and the bamboo stay within reach.
TEST_F(BundledPlaythrough, AskingTooEarlyOrSearchingInVainKeepsTheOption) {
    Tap("WorldMap/灯笼铺");
    Choose("走进里屋，向苏伯问起那一夜");
    ASSERT_EQ(Shown(), "R1D1E01E");
    Choose("答应苏伯，先去报亭看看");
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01H");
    Tap("WorldMap/灯笼铺");
    Choose("向苏伯问起那一夜");
    EXPECT_TRUE(TextHas("报亭"));
    Continue();
    ASSERT_FALSE(view->IsOpen());
    // A search in vain: 苏伯 tells where to look, and the reader may still go.
    Tap("WorldMap/灯笼铺");
    Fail("再翻一遍*工作台*");
    ASSERT_EQ(Shown(), "R1D1E01G");
    Choose("先不找了");
    ASSERT_FALSE(view->IsOpen());
    Tap("WorldMap/灯笼铺");
    ASSERT_EQ(Shown(), "R1D1E01H");  // the search is still offered
    Fail("再翻一遍*工作台*");
    ASSERT_EQ(Shown(), "R1D1E01G");
    Choose("照苏伯说的，往台子底下摸");  // the place he named: found without a roll
    Continue();
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue01"));
    ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01H2");
    BuyTheEveningPaper();
    Tap("WorldMap/灯笼铺");
    ASSERT_EQ(Shown(), "R1D1E01H2");
    Choose("向苏伯问起那一夜");
    ASSERT_EQ(Shown(), "R1D1E01C");
}

// At the boatman's table 林小满, once she is along, speaks for the reader: 老周 joins
// without the arm wrestle and its cost.  Before she is along nobody speaks up, and the
// option stays for later.
TEST_F(BundledPlaythrough, LinXiaomanSpeaksForTheReaderAtTheBoatmansTable) {
    Tap("WorldMap/雨巷茶馆");
    Choose("走到窗边，和那个撑船的汉子搭话");
    ASSERT_EQ(Shown(), "R1D1E02B");
    Choose("请林小满替你说句话");
    EXPECT_TRUE(TextHas("她跟这汉子熟不熟"));
    Continue();
    ASSERT_EQ(Shown(), "R1D1E02A");  // back to the teahouse's list
    Choose("向林小满打听那一夜");
    Continue();
    // She told it at the boatman's table, where the reader still sits.
    ASSERT_EQ(Shown(), "R1D1E02B");
    EXPECT_FALSE(view->IsConsumed(1));
    const int hpBefore = Hp();
    Choose("请林小满替你说句话");
    EXPECT_TRUE(TextHas("他是晚晚的川哥"));
    EXPECT_TRUE(TextHas("周铁加入队伍"));
    Continue();
    EXPECT_EQ(Hp(), hpBefore);
    EXPECT_TRUE(testing::InScene<CharacterSpawner>()->IsCharacterInTeam("role03"));
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfWit02"));
    EXPECT_EQ(Shown(), "R1D1E05B");  // their offer, as after the arm wrestle
}

// The boat under the bridge is taken once: 周铁 does not turn back before the marks that
// open the bell tower and the theatre, and the cut rope on the iron ring, are seen.
TEST_F(BundledPlaythrough, TheBoatStaysUnderTheBridgeUntilTheMarksAndTheRopeAreSeen) {
    JoinBothAtTheTeahouse();
    Tap("WorldMap/石桥码头");
    Choose("请老周撑船进桥洞");
    ASSERT_EQ(Shown(), "R1D1E03C");
    Choose("回到岸上");
    EXPECT_TRUE(TextHas("不看清楚再走"));
    Continue();
    ASSERT_EQ(Shown(), "R1D1E03C");
    Choose("记下桥洞里的记号");
    Continue();
    Choose("回到岸上");
    EXPECT_TRUE(TextHas("不看清楚再走"));
    Continue();
    ASSERT_EQ(Shown(), "R1D1E03C");
    Choose("让老周把船靠近桥墩的铁环");
    Continue();
    Choose("回到岸上");
    ASSERT_FALSE(view->IsOpen());
    EXPECT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("钟楼"));
    EXPECT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("戏园"));
    EXPECT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue09"));
}

// The route of the lantern night worked out without the hairpin: its account points up
// the stair, which climbs to the back of the mirror, so the finale can still be reached;
// the dressing room is known from behind from then on.
TEST_F(BundledPlaythrough, TheWaterRoomStairLeadsToTheHairpin) {
    StandInForThePuzzles();
    JoinBothAtTheTeahouse();
    TakeTheBoatUnderTheBridge();
    RideTheCulvertIntoTheTheatre();
    Tap("Theater/台底");
    Choose("把线索串起来：放灯那夜，苏晚是怎么到这里来的");
    SolvePuzzle<StandInReasoning>("把线索串起来", "LG_ShuiLu", "R1D2E13B");
    Choose("记下这条水路");
    EXPECT_TRUE(TextHas("木梯上头"));
    Continue();
    ASSERT_EQ(EventAt("台底"), "R1D2E13D");
    ASSERT_FALSE(testing::InScene<LocationUnlockManager>()->IsUnlocked("化妆间"));
    Tap("Theater/台底");
    Choose("顺着水声那边的木梯往上摸");
    Continue();
    ASSERT_EQ(Shown(), "R1D1E12B");
    EXPECT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("化妆间"));
    EXPECT_EQ(EventAt("化妆间"), "R1D1E12C");  // no first discovery of the mirror door
    TakeTheHairpin();
    EXPECT_EQ(EventAt("石桥码头"), "R1D2E14A");
}

// A board laid out stays in the water room until it is worked out, whatever the reader
// does meanwhile: climbing the stair, leaving the room, going back to town.  Once worked
// out it is not offered again.
TEST_F(BundledPlaythrough, ALaidOutBoardStaysInTheWaterRoomUntilWorkedOut) {
    StandInForThePuzzles();
    JoinBothAtTheTeahouse();
    TakeTheBoatUnderTheBridge();
    RideTheCulvertIntoTheTheatre();
    Tap("Theater/台底");
    Choose("把线索串起来：放灯那夜，苏晚是怎么到这里来的");
    ASSERT_EQ(Shown(), "R1D2E13G");
    EXPECT_FALSE(Offers("这些灯，是谁做的"));
    Choose("顺着水声那边的木梯往上摸");
    Continue();
    ASSERT_EQ(Shown(), "R1D1E12B");
    Choose("从镜门退回台底");
    EXPECT_EQ(EventAt("台底"), "R1D2E13G");
    Tap("Theater/台底");
    ASSERT_EQ(Shown(), "R1D2E13G");
    Choose("离开台底，回到镇上");
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
    EXPECT_EQ(EventAt("台底"), "R1D2E13G");
    Tap("WorldMap/戏园");
    Frames(1);
    Tap("Theater/台底");
    SolvePuzzle<StandInReasoning>("把线索串起来", "LG_ShuiLu", "R1D2E13B");
    Choose("记下这条水路");
    Continue();
    Tap("Theater/台底");
    ASSERT_EQ(Shown(), "R1D2E13D");
    EXPECT_FALSE(Offers("放灯那夜"));
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

}  // namespace
}  // namespace lantern
