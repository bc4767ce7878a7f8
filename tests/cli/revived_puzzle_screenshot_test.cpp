// A death inside a deduction puzzle of the bundled game scene, revived by a video,
// drawn by the SDL renderer (revive_screenshots.cmake): the puzzle starts again and the
// confirmation "墨川已经急救成功!" is drawn over it, the board dimmed around the card and
// its 好 button in the accent.  Without LANTERN_REVIVED_PUZZLE_SHOTS it skips.
#include <gtest/gtest.h>

#include "cli/rendered_game_scene.h"
#include "cli/screenshot_picture.h"
#include "game/core/palette.h"
#include "game/party/character_spawner.h"
#include "game/party/revive_panel_controller.h"
#include "game/story/story_flow.h"
#include "support/answering_ads.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Picture;
using testing::ToRgb;

class RevivedPuzzleScreenshot : public testing::RenderedGameScene {
protected:
    void SetUp() override {
        StartRendered("LANTERN_REVIVED_PUZZLE_SHOTS", 960, 540, Opening::Read);
    }
};

TEST_F(RevivedPuzzleScreenshot, TheConfirmationIsDrawnOverTheRestartedBoard) {
    testing::AnsweringAds ads;  // made after the scene's ad manager, so it answers
    StoryFlow* flow = testing::SceneFlow();
    CharacterSpawner* team = testing::InScene<CharacterSpawner>();
    ASSERT_TRUE(flow && team);
    // The board of the lantern night, open as an outcome opens it.
    flow->RecordPuzzleInProgress(PuzzleKind::Reasoning, "LG_ShuiLu",
                                 team->GetCharacterData("墨川"));
    flow->RestartCurrentPuzzle();
    Frames(2);
    ASSERT_NE(Find("MainCanvas/PuzzleReasoning"), nullptr);
    Picture board(Shoot("puzzle_board.png"));

    team->SetCharacterCurrentHp("墨川", 0);
    Frames(2);
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
    ads.Answer(true);
    Frames(2);
    ASSERT_FALSE(RevivePanelController::IsAnyPanelOpen());
    ASSERT_NE(Find("MainCanvas/PuzzleReasoning"), nullptr) << "the puzzle started again";
    ASSERT_EQ(LabelText("MainCanvas/ReviveSuccessPanel/Frame/Paper/MessageText"),
              "墨川已经急救成功!");
    Picture revived(Shoot("revived_in_puzzle.png"));
    ASSERT_TRUE(board.Loaded());
    ASSERT_TRUE(revived.Loaded());

    // Canvas boxes: the board's cards left of the card, the card's message and button.
    const Box boardLeftOfCard{80, 200, 480, 900};
    const Box message{560, 380, 1360, 560};
    const Box confirmButton{800, 600, 1120, 690};
    EXPECT_GT(testing::Difference(board, revived, boardLeftOfCard), 100)
        << "the board is dimmed under the confirmation";
    EXPECT_GT(testing::ShareNear(revived, message, ToRgb(palette::INK), 40), 0.02)
        << "the message's characters";
    EXPECT_GT(testing::ShareNear(revived, confirmButton, ToRgb(palette::ACCENT), 10), 0.6) << "好";
}

}  // namespace
}  // namespace lantern
