// Every code lock of the bundled story, started the way an outcome of the nature
// "Puzzle-code" starts it, on the real game scene, and solved through its keys: the
// story flow makes the panel under the main UI root, the protagonist pays for a wrong
// code, and the right one closes the panel and hands its event to the flow.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "engine/text/utf.h"
#include "engine/ui/label.h"
#include "game/bundled_game_scene_fixture.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "game/puzzles/password_table.h"
#include "game/story/event_manager.h"
#include "game/story/story_flow.h"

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
        StoryFlow* flow = StoryFlow::Instance();
        auto reward = std::make_shared<RewardRow>();
        reward->RewardID = "R_TEST_CODE";
        reward->Nature = "Puzzle-code";
        reward->NextEventID = id;
        flow->Visit().currentSelectedCharacter =
            CharacterSpawner::Instance()->GetCharacterDataById("role01");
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
        return InfoSpawner::Instance()->GetProcessedDescription(id);
    }
    int32_t Hp() { return CharacterSpawner::Instance()->GetCharacterCurrentHp("墨川"); }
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
        EXPECT_EQ(StoryFlow::Instance()->Visit().puzzle.instance.Get(), nullptr)
            << "and the story forgot it";
        const EventRef shown = StoryFlow::Instance()->Visit().currentEvent;
        if (EventManager::Instance()->GetEventById(row.correctEvent)) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->EventID, row.correctEvent);
        } else {
            EXPECT_TRUE(Logged("成功事件 " + row.correctEvent + " 不存在"));
        }
        StoryFlow::Instance()->CloseEventPanel();
    }
    EXPECT_TRUE(digitPad) << "a digit pad with a fixed code";
    EXPECT_TRUE(random) << "a code read from a clue's drawn number";
    EXPECT_TRUE(twoPages) << "a bank over two pages";
}

TEST_F(BundledPasswordPuzzles, AWrongCodeFirstCostsFiveHpAndTheLockStaysForTheRightOne) {
    PasswordPuzzleController* lock = Start("PWD_YaoPu");
    ASSERT_NE(lock, nullptr);
    CharacterSpawner::Instance()->SetCharacterCurrentHp("墨川", 12);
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

}  // namespace
}  // namespace lantern
