// The code lock's panel drawn by the SDL renderer (password_screenshots.cmake), at the
// smallest landscape screen the game supports and at the reference size: the digit pad
// just after a wrong code (the code field flashing, "心力-5" under the HP), the same
// moment a little later, and the second page of the character lock.  The pictures are
// written to LANTERN_PASSWORD_SHOTS and checked: the card is paper, the flash turns the
// field red and passes, the popup is drawn in its red under the HP, the key faces are
// the light paper of the other panels and a blank key fades into the paper.  Without
// LANTERN_PASSWORD_SHOTS it skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "cli/rendered_game_scene.h"
#include "cli/screenshot_picture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/party/character_spawner.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "game/story/story_flow.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Picture;
using testing::Rgb;

constexpr const char* PAPER = "MainCanvas/PuzzleCode/Card/Paper/";

// Mean colour over a box.
Rgb Mean(const Picture& picture, Box box) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb p = picture.At(x, y);
            r += p.r, g += p.g, b += p.b, ++n;
        }
    }
    if (n == 0) return {0, 0, 0};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// How many pixels of a box are the popup's red (#B22A1A, anti-aliased).
int RedPixels(const Picture& picture, Box box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb p = picture.At(x, y);
            count += p.r > 140 && p.r - p.g > 70 && p.r - p.b > 70;
        }
    }
    return count;
}

class PasswordScreenshot : public testing::RenderedGameScene,
                           public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        StartRendered("LANTERN_PASSWORD_SHOTS", GetParam().first, GetParam().second);
    }

    std::string Name(const char* shot) const {
        return std::string(shot) + "_" + std::to_string(GetParam().first);
    }
    Picture Shot(const char* shot) { return Picture(Shoot(Name(shot) + ".png")); }
    // The node's rect on a picture of the whole canvas.
    Box BoxOf(const std::string& path, const Picture& picture) {
        const auto* rect = Find(path)->GetComponent<RectTransform>();
        const Vec2 canvas = Find("MainCanvas")->GetComponent<RectTransform>()->Size();
        const Rect r = rect->CanvasRect();
        const float sx = static_cast<float>(picture.Width()) / canvas.x;
        const float sy = static_cast<float>(picture.Height()) / canvas.y;
        return {static_cast<int>(r.x * sx), static_cast<int>(r.y * sy),
                static_cast<int>((r.x + r.width) * sx), static_cast<int>((r.y + r.height) * sy)};
    }
    PasswordPuzzleController* Start(const char* id) {
        StoryFlow* flow = testing::SceneFlow();
        auto reward = std::make_shared<RewardRow>();
        reward->Nature = "Puzzle-code";
        reward->NextEventID = id;
        flow->SetResolvingHelp(
            testing::InScene<CharacterSpawner>()->GetCharacterDataById("role01"));
        flow->HandleReward(reward, nullptr, nullptr, true, false);
        RunSeconds(1.0);  // the new game's opening panel has slid away behind the lock
        Node* panel = Find("MainCanvas/PuzzleCode");
        return panel ? panel->GetComponent<PasswordPuzzleController>() : nullptr;
    }
    void Press(const std::string& key) { ASSERT_TRUE(Click(std::string(PAPER) + "Keys/" + key)); }
};

TEST_P(PasswordScreenshot, AWrongCodeFlashesTheFieldAndFloatsTheHpLossUnderTheHp) {
    testing::InScene<CharacterSpawner>()->SetCharacterCurrentHp("墨川", 12);
    PasswordPuzzleController* lock = Start("PWD_YaoPu");
    ASSERT_NE(lock, nullptr);
    Frames(2);
    Picture fresh = Shot("password_fresh");
    for (const char* key : {"Key2", "Key8", "Key6"})
        Press(key);  // 1, 7, 5
    Press("Key1");   // 0: "1750" is wrong
    Press("ConfirmButton");
    Frames(3);  // the flash lasts 0.15 s: still on
    Picture flash = Shot("password_flash");
    RunSeconds(0.6);  // the popup has slid down and faded in
    Picture popup = Shot("password_popup");
    ASSERT_TRUE(fresh.Loaded() && flash.Loaded() && popup.Loaded());

    const Box card = BoxOf("MainCanvas/PuzzleCode/Card/Paper/ClueNote", fresh);
    const Rgb note = Mean(fresh, {card.left, card.bottom - 20, card.right, card.bottom - 4});
    EXPECT_GT(note.r, 200) << "the clue sits on light paper";
    EXPECT_GT(note.r, note.b + 20) << "warm, like the event panel's paper";

    const Box field = BoxOf(std::string(PAPER) + "InputField", fresh);
    const Box fieldEdge{field.left + 8, field.top + 8, field.left + 40, field.bottom - 8};
    const Rgb normal = Mean(fresh, fieldEdge), red = Mean(flash, fieldEdge),
              after = Mean(popup, fieldEdge);
    EXPECT_GT(red.r - red.g, normal.r - normal.g + 15) << "the flash turns the field red";
    EXPECT_LT(std::abs(after.g - normal.g), 6) << "and passes";

    const Box popupBox = BoxOf(std::string(PAPER) + "DamagePopup", popup);
    EXPECT_EQ(RedPixels(fresh, popupBox), 0) << "no popup before the wrong code";
    EXPECT_GT(RedPixels(popup, popupBox), 20) << "心力-5 is drawn under the HP";
    EXPECT_EQ(lock->Model().Input(), "");

    const Box key = BoxOf(std::string(PAPER) + "Keys/Key5", fresh);
    const Rgb face = Mean(fresh, {key.left + 12, key.top + 12, key.left + 30, key.top + 30});
    EXPECT_GT(face.r, 200) << "the keys are light paper faces";
    EXPECT_GE(key.right - key.left, 100) << "a fingertip wide at 960×540";
}

TEST_P(PasswordScreenshot, TheCharacterLockShowsItsSecondPageWithBlankKeys) {
    PasswordPuzzleController* lock = Start("PWD_TaiBan");
    ASSERT_NE(lock, nullptr);
    Press("Key1");  // 灯
    Press("NextPageButton");
    Frames(2);
    Picture page = Shot("password_letters_page2");
    ASSERT_TRUE(page.Loaded());
    EXPECT_EQ(LabelText(std::string(PAPER) + "PageInfo"), "2/2");
    const Box used = BoxOf(std::string(PAPER) + "Keys/Key2", page);
    const Box blank = BoxOf(std::string(PAPER) + "Keys/Key9", page);
    const Rgb usedFace = Mean(page, {used.left + 12, used.top + 12, used.left + 30, used.top + 30});
    const Rgb blankFace =
        Mean(page, {blank.left + 12, blank.top + 12, blank.left + 30, blank.top + 30});
    // The face is a deeper cream than the paper; a blank key shows the paper through.
    EXPECT_GT(blankFace.b, usedFace.b + 6) << "a blank key is faded into the paper";
}

INSTANTIATE_TEST_SUITE_P(Screens, PasswordScreenshot,
                         ::testing::Values(std::pair{960, 540}, std::pair{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.first); });

}  // namespace
}  // namespace lantern
