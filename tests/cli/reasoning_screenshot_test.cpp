// The deduction board in the game scene, drawn by the SDL renderer
// (reasoning_screenshots.cmake) at 960×540 and at 1920×1080: the route of the lantern
// night on the paper, a rejected pair with its badges and HP popup, the information
// list opened over the board, and the question of the lamp maker.  The screenshots go
// to LANTERN_REASONING_SHOTS and are checked: the cards are drawn on the paper, the
// list covers the board's right part while the cards stay in view, and the question
// covers that part too, from the board's rule to the frame's right edge, which it keeps.
// Without LANTERN_REASONING_SHOTS it skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "cli/rendered_game_scene.h"
#include "cli/screenshot_picture.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "game/core/collaborator.h"
#include "game/core/palette.h"
#include "game/core/team_queries.h"
#include "game/party/info_spawner.h"
#include "game/puzzles/reasoning_pieces.h"
#include "game/puzzles/reasoning_puzzle_controller.h"
#include "game/templates/reasoning_templates.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Picture;
using testing::Rgb;
using testing::ToRgb;

struct WindowSize {
    int width, height;
};

// How much of a box shows `colour` (within a small tolerance).
double Share(const Picture& picture, Box box, Rgb colour) {
    return testing::ShareNear(picture, box, colour, 6);
}

class ReasoningScreenshot : public testing::RenderedGameScene,
                            public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        StartRendered("LANTERN_REASONING_SHOTS", GetParam().width, GetParam().height);
    }

    PuzzleReasoningController* Open(const std::string& group) {
        Node* canvas = Find("MainCanvas");
        Node* node = Templates::Instantiate(PUZZLE_REASONING_TEMPLATE, canvas);
        auto* board = node->GetComponent<PuzzleReasoningController>();
        const TeamQueries* team = testing::ScenePartner<TeamQueries>();
        board->Initialize(group, team ? team->GetCharacterDataById("role01") : nullptr);
        Frames(2);
        return board;
    }
    void Tap(Node* node) {
        Vec2 at;
        ASSERT_TRUE(ui_query::ScreenCenterOf(node, at));
        TapAt(at.x, at.y);
        Frames(1);
    }
    // A card the board must be showing: a card the story no longer deals fails the test
    // by its name instead of running on with nothing to tap.
    void TapCard(const PuzzleReasoningController* board, const std::string& id) {
        InfoNodeUI* card = board->CardShowing(id);
        ASSERT_NE(card, nullptr) << id << " is not on the board";
        Tap(card->GetNode());
    }
    std::filesystem::path Shot(const std::string& name) {
        return Shoot(name + "_" + std::to_string(GetParam().width) + ".png");
    }
};

TEST_P(ReasoningScreenshot, TheBoardTheListOverItAndTheQuestion) {
    InfoSpawner* infos = testing::InScene<InfoSpawner>();
    ASSERT_NE(infos, nullptr);
    for (const char* id : {"InfWit01", "InfWit02", "InfWit04", "InfWit05", "InfClue09"})
        infos->AddOwnedSubInfo(id);
    infos->HideInfoList();

    PuzzleReasoningController* board = Open("LG_ShuiLu");
    // Canvas boxes: the screenshots are of the 1920×1080 canvas whatever the window.
    const Box firstCard{110, 180, 360, 300};    // the top-left card's face
    const Box rightNote{1150, 300, 1750, 900};  // the note on the right
    {
        Picture shot(Shot("reasoning_board"));
        ASSERT_TRUE(shot.Loaded());
        EXPECT_GT(Share(shot, firstCard, ToRgb(palette::CLUE_CARD)), 0.5) << "a card on the board";
        EXPECT_GT(Share(shot, rightNote, ToRgb(palette::PAPER)), 0.6) << "the paper on the right";
    }

    // A pair that does not go together: badges on both cards and the HP popup.
    TapCard(board, "InfClue09");
    TapCard(board, "InfWit01");
    if (HasFatalFailure()) return;
    Tap(board->combineButton->GetNode());
    RunSeconds(0.5);
    Shot("reasoning_rejected");
    RunSeconds(2);

    Tap(board->viewInfoButton->GetNode());
    Frames(2);
    {
        Picture shot(Shot("reasoning_info_over_board"));
        ASSERT_TRUE(shot.Loaded());
        EXPECT_LT(Share(shot, rightNote, ToRgb(palette::PAPER)), 0.1)
            << "the information list covers the board's right part";
        EXPECT_GT(Share(shot, firstCard, ToRgb(palette::CLUE_CARD)), 0.5)
            << "the cards stay in view beside the list";
    }
    Tap(board->closeInfoButton->GetNode());
    Frames(2);
    {
        Picture shot(Shot("reasoning_info_closed"));
        EXPECT_GT(Share(shot, rightNote, ToRgb(palette::PAPER)), 0.6) << "the list is gone again";
    }
    board->ClosePuzzle();
    Frames(2);

    // The lamp maker, asked.
    board = Open("LG_ZuoDeng");
    for (const auto& [a, b] : {std::pair{"InfClue03", "ZD_NoMore"},
                               {"ZD_NewLamp", "InfWit06"},
                               {"InfClue08", "InfWit07"},
                               {"ZD_Alive", "ZD_LampMaker"}}) {
        TapCard(board, a);
        TapCard(board, b);
        if (HasFatalFailure()) return;
        Tap(board->combineButton->GetNode());
        RunSeconds(0.2);
    }
    RunSeconds(0.5);
    {
        Picture shot(Shot("reasoning_question"));
        EXPECT_LT(Share(shot, rightNote, ToRgb(palette::PAPER)), 0.85) << "answers over the note";
        // The question's sheet starts at the board's rule: the 推理 button beside it shows
        // whole, and the frame keeps its right edge.
        EXPECT_GT(Share(shot, {1030, 880, 1068, 990}, ToRgb(palette::FRAME)), 0.9)
            << "the 推理 button's right end, not under the question";
        EXPECT_GT(Share(shot, {1795, 100, 1799, 1000}, ToRgb(palette::FRAME)), 0.9)
            << "the frame's right edge beside the question";
    }
    Node* right = ui_query::FindClickableShowing("云袖：十年前的花旦，没有死在火里");
    ASSERT_NE(right, nullptr);
    Tap(right);
    Frames(2);
    Shot("reasoning_answer");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReasoningScreenshot,
                         ::testing::Values(WindowSize{960, 540}, WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace lantern
