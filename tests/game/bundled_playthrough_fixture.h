#pragma once
// The bundled chapter played through the headless view on the real game scene, as a
// player goes: tap a place, choose, confirm the augment area, read past the outcome
// text; with the shared stretches of the chapter that routes start from.
//
// The puzzles' own screens are not part of the chapter's content, so the routes that
// need one solved stand a test puzzle in for it: it takes the puzzle's id as the real
// one does and reports the event its table names on success.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "bundled_game_scene_fixture.h"
#include "engine/core/random.h"
#include "game/party/character_spawner.h"
#include "game/party/end_panel_controller.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/headless_event_view.h"
#include "game/story/event_manager.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "game/story/puzzle_controllers.h"
#include "game/story/story_endings.h"
#include "game/story/story_flow.h"
#include "support/scene_session.h"
#include "support/scripted_roll.h"

namespace lantern::testing {

using Showing = HeadlessEventView::Showing;

template <class Kind>
struct StandInPuzzle : Component, Kind {
    std::string id;
    void Initialize(const std::string& puzzleId, const CharacterData*) override { id = puzzleId; }
    // What the real puzzle does once the right answer is given.
    void Solve(const std::string& successEvent) {
        this->OnSuccess.Invoke(successEvent);
        SceneFlow()->CloseCurrentPuzzle();
    }
};
using StandInCode = StandInPuzzle<PasswordPuzzle>;
using StandInReasoning = StandInPuzzle<ReasoningPuzzle>;

class BundledPlaythrough : public BundledGameSceneTest {
protected:
    // Made after the scene, so it is the view in use rather than the panel.
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        headless = std::make_unique<HeadlessEventView>(testing::SceneSession());
        view = headless.get();
    }
    // Every roll made without the augment succeeds (a draw of 0 beats any chance).
    ScopedRandomSource rolls{std::make_unique<SequenceRandom>(std::vector<float>{0.0f})};

    void StandInForThePuzzles() {
        Templates::Register("Prefabs/Puzzle/PuzzleCode", [](Node* parent) {
            Node* node = parent->AddChild("PuzzleCode");
            node->AddComponent<StandInCode>();
            return node;
        });
        Templates::Register("Prefabs/Puzzle/PuzzleReasoning", [](Node* parent) {
            Node* node = parent->AddChild("PuzzleReasoning");
            node->AddComponent<StandInReasoning>();
            return node;
        });
    }
    // Starts the puzzle behind `label` and solves it with the event its table names.
    template <class Puzzle>
    void SolvePuzzle(std::string_view label, std::string_view puzzleId,
                     const std::string& successEvent) {
        Choose(label);
        ASSERT_FALSE(view->IsOpen()) << label;  // the puzzle covers the panel
        Node* node = SceneFlow()->Visit().puzzle.instance.Get();
        ASSERT_NE(node, nullptr) << label;
        auto* puzzle = node->GetComponent<Puzzle>();
        ASSERT_NE(puzzle, nullptr) << label;
        EXPECT_EQ(puzzle->id, puzzleId);
        puzzle->Solve(successEvent);
        Frames(1);
        ASSERT_EQ(Shown(), successEvent);
    }

    Location* Place(std::string_view path) {
        Node* node = Find(path);
        return node ? node->GetComponent<Location>() : nullptr;
    }
    // A tap once its press animation is over.
    void Tap(std::string_view path) {
        Location* place = Place(path);
        ASSERT_NE(place, nullptr) << path;
        ASSERT_TRUE(place->IsTappable()) << path;
        place->ExecuteClickAction();
        Frames(1);
    }
    void Choose(std::string_view label) {
        ASSERT_EQ(view->Shows(), Showing::Options) << label;
        ASSERT_TRUE(view->Choose(label)) << label;
    }
    // The augment area confirmed with the protagonist in the slot; the flow's roll of
    // the chance is drawn as `roll` (ROLL_SUCCEEDS, ROLL_FAILS).
    void ConfirmWithHero(float roll) {
        ASSERT_EQ(view->Shows(), Showing::Augment);
        ScopedRandomSource draw{std::make_unique<OneRoll>(roll)};
        ASSERT_TRUE(view->ConfirmAugment({Hero(), nullptr}));
    }
    void Succeed(std::string_view label) {
        Choose(label);
        SCOPED_TRACE(label);
        ConfirmWithHero(ROLL_SUCCEEDS);
    }
    void Fail(std::string_view label) {
        Choose(label);
        SCOPED_TRACE(label);
        ConfirmWithHero(ROLL_FAILS);
    }
    // An option that rolls at its own chance, with no augment, and loses the roll.
    void ChooseAndLose(std::string_view label) {
        ScopedRandomSource lose{std::make_unique<OneRoll>(ROLL_FAILS)};
        Choose(label);
        ASSERT_NE(view->Shows(), Showing::Augment) << label << " takes no member";
    }
    void Continue() {
        ASSERT_EQ(view->Shows(), Showing::ContinueText);
        ASSERT_TRUE(view->Continue());
        Frames(1);
    }
    // The first step of most routes: the evening paper from the kiosk, back to the map.
    void BuyTheEveningPaper() {
        Tap("WorldMap/报亭");
        Choose("买下放灯夜第二天的那份晚报");
        Continue();
        Choose("离开报亭");
    }
    bool TextHas(std::string_view part) const {
        return view->ContinueText().find(part) != std::string::npos;
    }
    static const CharacterData* Hero() {
        return testing::InScene<CharacterSpawner>()->GetCharacterData("墨川");
    }
    static int Hp() { return testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"); }
    std::string Shown() const { return view->ShownEvent() ? view->ShownEvent()->EventID : ""; }
    std::string EventAt(std::string_view name) const {
        Location* place = testing::InScene<LocationUnlockManager>()->FindLocation(name);
        return place ? place->GetCurrentEventID() : "";
    }
    void Close() {
        view->Close();
        SceneFlow()->CloseEventPanel();
        Frames(1);
    }

    // ---- Stretches of the chapter the routes share

    // 林小满 tells what she saw and joins; 周铁 wins or loses the arm wrestle and joins
    // either way; with both in the team the teahouse keeps their offer, and its cake.
    void JoinBothAtTheTeahouse() {
        Tap("WorldMap/雨巷茶馆");
        Choose("向林小满打听那一夜");
        Continue();
        Choose("走到窗边，和那个撑船的汉子搭话");
        ASSERT_EQ(Shown(), "R1D1E02B");
        Succeed("和老周掰手腕");
        Continue();
        // The second of the two to join makes their offer: the story goes straight on to
        // it, so it is read while the skills it speaks of are new.
        ASSERT_EQ(Shown(), "R1D1E05B");
        Choose("收下桂花糕");
        Continue();
        ASSERT_FALSE(view->IsOpen());
        RunSeconds(1);
    }
    // Back at the teahouse after closing time: what 苏晚 was learning there.
    void AskLinXiaomanWhatSuWanDid() {
        ASSERT_EQ(EventAt("雨巷茶馆"), "R1D1E02C");
        Tap("WorldMap/雨巷茶馆");
        Choose("问林小满：晚晚这阵子，有没有哪里不对劲");
        EXPECT_TRUE(TextHas("《灯下》"));
        Continue();
        Choose("道谢离开");
    }
    // 周铁's boat under the bridge: the marks that open the theatre, the cut rope.
    void TakeTheBoatUnderTheBridge() {
        Tap("WorldMap/石桥码头");
        Choose("请老周撑船进桥洞");
        Choose("记下桥洞里的记号");
        Continue();
        Choose("让老周把船靠近桥墩的铁环");
        Continue();
        Choose("回到岸上");
        RunSeconds(1);
    }
    // Into the theatre and through the backstage door to the dressing room.
    void ReachTheDressingRoom() {
        Tap("WorldMap/戏园");
        ASSERT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
        Frames(1);
        Tap("Theater/后台");
        Succeed("撬开化妆间的*门锁*");
        Continue();
        Choose("退出后台");
        RunSeconds(1);
        Tap("Theater/化妆间");
        ASSERT_EQ(Shown(), "R1D1E12A");
    }
    void TakeTheHairpin() {
        Choose("拾起银簪");
        Continue();
        ASSERT_FALSE(view->IsOpen());
        ASSERT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue05"));
    }
    // The pharmacy's lock, the cellar and the culvert with 周铁: the ride ends in the
    // theatre, before its water room, which the ride has opened.
    void RideTheCulvertIntoTheTheatre() {
        testing::InScene<MapManager>()->ReturnToWorld();
        Frames(1);
        Tap("WorldMap/药铺后门");
        SolvePuzzle<StandInCode>("拨动铜锁的*转盘*", "PWD_YaoPu", "R1D1E08C");
        Choose("掀开石板，下到暗渠里去");
        Continue();
        ASSERT_EQ(Shown(), "R1D1E08D");
        Choose("跟老周顺着暗渠划下去");  // a Movement: no augment, the base chance
        ASSERT_EQ(view->Shows(), Showing::ContinueText);
        EXPECT_TRUE(TextHas("戏园的台底"));
        Continue();
        ASSERT_FALSE(view->IsOpen());
        ASSERT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
        RunSeconds(1);
    }
    // A board whose clues are all found: the water room lays it out as its own state,
    // then the board is solved and its account read.
    void WorkOutTheRouteOfTheLanternNight() {
        Tap("Theater/台底");
        Choose("把线索串起来：放灯那夜，苏晚是怎么到这里来的");
        ASSERT_EQ(Shown(), "R1D2E13G");
        ASSERT_EQ(EventAt("台底"), "R1D2E13G");
        SolvePuzzle<StandInReasoning>("把线索串起来", "LG_ShuiLu", "R1D2E13B");
        Choose("记下这条水路");
        Continue();
        ASSERT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfDed01"));
    }
    void WorkOutTheLampMaker() {
        Tap("Theater/台底");
        Choose("把线索串起来：这些灯，是谁做的");
        ASSERT_EQ(Shown(), "R1D2E13H");
        SolvePuzzle<StandInReasoning>("把线索串起来", "LG_ZuoDeng", "R1D2E13C");
        Choose("把这件事告诉白砚");
        Continue();
        ASSERT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfDed02"));
    }
    // 白砚 sees the burnt bamboo and agrees to come along; the pawnshop is his company's
    // from then on.
    void RecruitBaiYan() {
        Tap("WorldMap/当铺");
        Choose("出示烧焦的灯笼竹骨");
        ASSERT_EQ(Shown(), "R1D1E07B");
        Succeed("请白先生同行");
        Continue();
        ASSERT_EQ(EventAt("当铺"), "R1D1E07D");
    }
    // 白砚 joins and tells of the 花旦.
    void BringBaiYanAlong() {
        RecruitBaiYan();
        Tap("WorldMap/当铺");
        Choose("请白砚说说十年前那个花旦");
        EXPECT_TRUE(TextHas("云袖"));
        Continue();
        Choose("出门");
        ASSERT_TRUE(testing::InScene<CharacterSpawner>()->IsCharacterInTeam("role04"));
    }
    // What the lamp maker's board is dealt: the lamp on the stage, the costume 白砚 knows
    // (he opens the dressing room), the hairpin, and what 苏伯 says of her mother.
    void GatherTheLampMakersClues() {
        Tap("WorldMap/戏园");
        Frames(1);
        Tap("Theater/戏台");
        Succeed("检查那盏走马灯");
        Continue();
        Choose("离开戏园，回到镇上");
        Tap("WorldMap/戏园");
        Frames(1);
        Tap("Theater/后台");
        Choose("让白砚辨认这些戏服");
        EXPECT_TRUE(TextHas("新胭脂"));
        Continue();
        Choose("退出后台");
        RunSeconds(1);
        Tap("Theater/化妆间");
        TakeTheHairpin();
        testing::InScene<MapManager>()->ReturnToWorld();
        Frames(1);
        ASSERT_EQ(EventAt("灯笼铺"), "R1D1E01D");
        Tap("WorldMap/灯笼铺");
        Succeed("问苏伯：晚晚的娘，是个什么样的人");
        EXPECT_TRUE(TextHas("我跟晚晚说，她娘病死了"));
        Continue();
        Choose("替苏伯掖好被角，离开");
        for (const char* clue : {"InfClue03", "InfClue08", "InfWit06", "InfWit07"})
            ASSERT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo(clue)) << clue;
    }
    // Everything the midnight finale at the pier waits for: both deductions, the hairpin,
    // the companions who chase a boat into the fog.
    void PlayToTheFinale() {
        StandInForThePuzzles();
        FindTheBurntBamboo();
        JoinBothAtTheTeahouse();
        AskLinXiaomanWhatSuWanDid();
        TakeTheBoatUnderTheBridge();
        BringBaiYanAlong();
        GatherTheLampMakersClues();
        RideTheCulvertIntoTheTheatre();
        WorkOutTheRouteOfTheLanternNight();
        ASSERT_EQ(EventAt("台底"), "R1D2E13D");
        WorkOutTheLampMaker();
        ASSERT_EQ(EventAt("台底"), "R1D2E13F");
        EXPECT_FALSE(testing::InScene<CharacterSpawner>()->IsCharacterInTeam("role04"));
        Tap("Theater/台底");
        Choose("离开台底，回到镇上");
        ASSERT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
        ASSERT_EQ(EventAt("石桥码头"), "R1D2E14A");
        Tap("WorldMap/石桥码头");
        ASSERT_EQ(Shown(), "R1D2E14A");
    }
    void FindTheBurntBamboo() {
        Tap("WorldMap/灯笼铺");
        Succeed("仔细检查*工作台*");
        Continue();
        Choose("悄悄退出铺子");
        ASSERT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfClue01"));
    }
    // The burnt bamboo from the workbench, 林小满 (who opens the pawnshop) and the key
    // from under the bridge: what the pawnshop asks for.
    void GatherWhatThePawnshopAsksFor() {
        Tap("WorldMap/灯笼铺");
        Succeed("仔细检查*工作台*");
        Continue();
        Choose("悄悄退出铺子");
        Tap("WorldMap/雨巷茶馆");
        Choose("向林小满打听那一夜");
        Continue();  // 周铁 is not in the team: back to the list, not to their offer
        ASSERT_EQ(Shown(), "R1D1E02A");
        Choose("喝完茶，离开茶馆");
        RunSeconds(1);
        Tap("WorldMap/石桥码头");
        Succeed("探身打捞水下发光的东西");
        Continue();
        Choose("回到岸上");
        ASSERT_TRUE(testing::InScene<ToolSpawner>()->HasTool("Tool04"));
    }
    // The newspaper, the diary, the bell room's box and its playbill, and the look
    // across the river that opens the theatre: no boatman and no mirror needed.
    void ReadThePlaybillAndOpenTheTheatre() {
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
        EXPECT_NE(view->ShownEvent()->Description.find("钟再响时，灯下见。"), std::string::npos);
        Choose("收起戏单");
        Continue();
        Tap("WorldMap/钟楼");
        Choose("从窗口望向戏园");
        Continue();
        Choose("下楼离开");
        RunSeconds(1);
        ASSERT_TRUE(testing::InScene<LocationUnlockManager>()->IsUnlocked("戏园"));
    }
    bool Offers(std::string_view words) const {
        for (const OptionData* option : view->Options())
            if (option->displayText.find(words) != std::string::npos) return true;
        return false;
    }

    // An ending's text, then the close and the ending's panel with its row of the
    // death table.
    void ExpectEnding(std::string_view ending, std::string_view words) {
        ASSERT_EQ(view->Shows(), Showing::ContinueText) << ending;
        EXPECT_TRUE(TextHas(words)) << view->ContinueText();
        Continue();
        EXPECT_FALSE(view->IsOpen());
        Node* panel = testing::InScene<StoryEndings>()->CurrentEndPanel();
        ASSERT_NE(panel, nullptr) << ending;
        const auto& row = panel->GetComponent<EndPanelController>()->CurrentDeathData();
        ASSERT_TRUE(row) << ending;
        EXPECT_EQ(row->deathId, ending);
    }

    std::unique_ptr<HeadlessEventView> headless;
    HeadlessEventView* view = nullptr;
};

}  // namespace lantern::testing
