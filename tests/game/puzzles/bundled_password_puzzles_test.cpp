// Every code lock of the bundled story, started the way an outcome of the nature
// "Puzzle-code" starts it, on the real game scene, and solved through its keys: the
// story flow makes the panel under the main UI root, the protagonist pays for a wrong
// code, and the right one closes the panel and hands its event to the flow.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "engine/text/utf.h"
#include "engine/ui/label.h"
#include "game/bundled_game_scene_fixture.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "game/puzzles/password_table.h"
#include "game/story/event_manager.h"
#include "game/story/story_flow.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

constexpr const char* PANEL = "MainCanvas/PuzzleCode";
constexpr const char* KEYS = "MainCanvas/PuzzleCode/Card/Paper/Keys/";

class BundledPasswordPuzzles : public testing::BundledGameSceneTest {
protected:
    std::vector<PasswordPuzzleData> Rows() {
        std::vector<PasswordPuzzleData> rows;
        JsonReader reader;
        EXPECT_TRUE(reader.ReadArray(Resources::LoadText(PASSWORD_TABLE_RESOURCE).value_or(""),
                                     rows, JsonKeyMatch::IgnoreAsciiCase));
        return rows;
    }

    // What an outcome of the nature "Puzzle-code" naming the lock does, taken by the
    // protagonist as every puzzle option is.
    PasswordPuzzleController* Start(const std::string& id) {
        StoryFlow* flow = testing::SceneFlow();
        auto reward = std::make_shared<RewardRow>();
        reward->RewardID = "R_TEST_CODE";
        reward->Nature = "Puzzle-code";
        reward->NextEventID = id;
        flow->SetResolvingHelp(
            testing::InScene<CharacterSpawner>()->GetCharacterDataById("role01"));
        flow->HandleReward(reward, nullptr, nullptr, true, false);
        Node* panel = Find(PANEL);
        return panel ? panel->GetComponent<PasswordPuzzleController>() : nullptr;
    }

    std::string KeyText(int n) {
        return LabelText(std::string(KEYS) + "Key" + std::to_string(n) + "/Text");
    }
    void Type(const PasswordPuzzleController& lock, const std::string& code) {
        for (size_t pos = 0; pos < code.size();) {
            std::string c;
            AppendUtf8(c, DecodeUtf8(code, pos));
            if (lock.Model().IsDigitPad() && c == "9") {
                ASSERT_TRUE(Click(std::string(KEYS) + "NextPageButton"));
                continue;
            }
            bool typed = false;
            for (int turn = 0; turn <= lock.Model().PageCount() && !typed; ++turn) {
                for (int n = 1; n <= 9 && !typed; ++n) {
                    if (KeyText(n) == c)
                        typed = Click(std::string(KEYS) + "Key" + std::to_string(n));
                }
                if (!typed) {
                    ASSERT_TRUE(Click(std::string(KEYS) + "NextPageButton"));
                }
            }
            ASSERT_TRUE(typed) << "no key for " << c;
        }
    }
    std::string InfoSpawnerText(const std::string& id) {
        return testing::InScene<InfoSpawner>()->GetProcessedDescription(id);
    }
    int32_t Hp() { return testing::InScene<CharacterSpawner>()->GetCharacterCurrentHp("墨川"); }

    // What a tap on the option labelled `label` of the event on screen does.
    void ChooseOption(const std::string& label) {
        StoryFlow* flow = testing::SceneFlow();
        const EventRef event = flow->Visit().currentEvent;
        ASSERT_NE(event, nullptr) << label;
        for (const OptionData* option : event->GetOptions())
            if (option->displayText == label) return flow->HandleOptionSelected(*option, event);
        FAIL() << event->EventID << " has no option " << label;
    }
    // Reads an outcome's text page by page until the story has gone on to `next`.
    void ReadOnTo(const std::string& next) {
        EventPanelController* panel = testing::InScene<EventPanelController>();
        for (int click = 0; panel->CurrentEventID() != next && click < 40; ++click) {
            panel->OnDescriptionClicked();
            Frames(2);
        }
        ASSERT_EQ(panel->CurrentEventID(), next);
    }
    void ShowEvent(const std::string& id) {
        testing::SceneFlow()->ShowNextStep(testing::SceneEvents()->GetEventById(id));
        Frames(1);
    }
    PasswordPuzzleController* OpenLock() {
        Node* panel = Find(PANEL);
        return panel ? panel->GetComponent<PasswordPuzzleController>() : nullptr;
    }
    // Confirms what was typed and expects the lock to hand `event` to the story.
    void ExpectOpensOnto(const std::string& event) {
        const int32_t hp = Hp();
        ASSERT_TRUE(Click(std::string(KEYS) + "ConfirmButton"));
        Frames(1);
        EXPECT_EQ(Hp(), hp);
        EXPECT_EQ(Find(PANEL), nullptr);
        ASSERT_NE(testing::SceneFlow()->Visit().currentEvent, nullptr);
        EXPECT_EQ(testing::SceneFlow()->Visit().currentEvent->EventID, event);
        EXPECT_EQ(testing::InScene<EventPanelController>()->CurrentEventID(), event);
    }
};

TEST_F(BundledPasswordPuzzles, EveryLockOpensThroughItsKeysAndHandsItsEventToTheStory) {
    const std::vector<PasswordPuzzleData> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    bool digitPad = false, random = false, twoPages = false;
    for (const PasswordPuzzleData& row : rows) {
        SCOPED_TRACE(row.id);
        PasswordPuzzleController* lock = Start(row.id);
        ASSERT_NE(lock, nullptr);
        const PasswordPuzzleModel& model = lock->Model();
        digitPad |= model.IsDigitPad() && row.isRandomPassword.empty();
        random |= !row.isRandomPassword.empty();
        twoPages |= model.PageCount() >= 2;
        const std::string code = model.CorrectPassword();
        ASSERT_FALSE(code.empty());
        if (!row.isRandomPassword.empty()) {
            // The code is the number the clue shows the player.
            EXPECT_NE(InfoSpawnerText(row.isRandomPassword).find(code), std::string::npos);
        }
        const int32_t hp = Hp();
        Type(*lock, code);
        ASSERT_TRUE(Click(std::string(KEYS) + "ConfirmButton"));
        EXPECT_EQ(Hp(), hp) << "the right code costs nothing";
        Frames(1);
        EXPECT_EQ(Find(PANEL), nullptr) << "the panel closed";
        EXPECT_EQ(testing::SceneFlow()->Visit().puzzle.instance.Get(), nullptr)
            << "and the story forgot it";
        const EventRef shown = testing::SceneFlow()->Visit().currentEvent;
        if (testing::SceneEvents()->GetEventById(row.correctEvent)) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->EventID, row.correctEvent);
        } else {
            EXPECT_TRUE(Logged("成功事件 " + row.correctEvent + " 不存在"));
        }
        testing::SceneFlow()->CloseEventPanel();
    }
    EXPECT_TRUE(digitPad) << "a digit pad with a fixed code";
    EXPECT_TRUE(random) << "a code read from a clue's drawn number";
    EXPECT_TRUE(twoPages) << "a bank over two pages";
}

TEST_F(BundledPasswordPuzzles, AWrongCodeFirstCostsFiveHpAndTheLockStaysForTheRightOne) {
    PasswordPuzzleController* lock = Start("PWD_YaoPu");
    ASSERT_NE(lock, nullptr);
    testing::InScene<CharacterSpawner>()->SetCharacterCurrentHp("墨川", 12);
    Type(*lock, "7150");
    ASSERT_TRUE(Click(std::string(KEYS) + "ConfirmButton"));
    EXPECT_EQ(Hp(), 7);
    EXPECT_EQ(LabelText(std::string(PANEL) + "/Card/Paper/HpText"), "7");
    EXPECT_EQ(LabelText(std::string(PANEL) + "/Card/Paper/DamagePopup"), "心力-5");
    RunSeconds(1.5);
    ASSERT_NE(Find(PANEL), nullptr);
    Type(*lock, "0715");
    ASSERT_TRUE(Click(std::string(KEYS) + "ConfirmButton"));
    Frames(1);
    EXPECT_EQ(Find(PANEL), nullptr);
    EXPECT_EQ(Hp(), 7);
}

// The stub drawer as the player meets it: 白砚 reads the ticket's number out (an outcome
// that draws it into a clue), the cabinet is shown, and the number the clue shows is
// what opens the drawer.
TEST_F(BundledPasswordPuzzles, TheStubDrawerOpensWithTheNumberTheTicketClueShows) {
    testing::InScene<ToolSpawner>()->AddTool("Tool08");  // the bracelet, redeemed
    ShowEvent("R1D1E07D");
    ChooseOption("问白砚：苏晚当掉的那只镯子，存根还在吗");
    ReadOnTo("R1D1E07F");
    ASSERT_TRUE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo("InfCode02"));
    const std::string clue = InfoSpawnerText("InfCode02");
    std::smatch number;
    ASSERT_TRUE(std::regex_search(clue, number, std::regex("第([0-9]+)号"))) << clue;
    EXPECT_EQ(number[1].length(), 4);
    ChooseOption("拨开苏晚那一格抽屉上的*铜锁*");
    PasswordPuzzleController* lock = OpenLock();
    ASSERT_NE(lock, nullptr);
    EXPECT_NE(
        LabelText(std::string(PANEL) + "/Card/Paper/ClueNote/ClueScroll/Content/DescriptionText")
            .find("字号"),
        std::string::npos)
        << "the lock's note says what opens it";
    Type(*lock, number[1].str());
    ExpectOpensOnto("R1D1E07G");
}

// The trapdoor on the stage: the playbill from the bell room ends with the words its
// lock's half sentence lacks.
TEST_F(BundledPasswordPuzzles, TheTrapdoorOpensWithTheEndOfThePlaybillsLine) {
    ShowEvent("R1D1E10A");
    ChooseOption("拨弄活板上的*字码锁*");
    PasswordPuzzleController* lock = OpenLock();
    ASSERT_NE(lock, nullptr);
    const std::string playbill = InfoSpawnerText("InfClue06");
    std::smatch words;
    ASSERT_TRUE(std::regex_search(playbill, words, std::regex("钟再响时，(.+)。"))) << playbill;
    EXPECT_EQ(lock->Model().PageCount(), 2);
    Type(*lock, words[1].str());
    ExpectOpensOnto("R1D1E10E");  // the way down to the water room
}

}  // namespace
}  // namespace lantern
