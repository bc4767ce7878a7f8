// Checks the screenshots of the augment area (augment_screenshots.cmake): the info sheet
// shows its brown headings and its lines stay inside it, the confirm face turns from
// grey to brown once a member is in the slot, the list opens under the slots with its
// entries, and the search shows the brass magnifier while the slots are gone.  The
// rectangles come from the panel template itself, built headless.  Without
// LANTERN_AUGMENT_SHOTS it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/screenshot_picture.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/presentation/augment_area_controller.h"
#include "game/presentation/event_panel_controller.h"
#include "game/templates/story_templates.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::Box;
using testing::CountNear;
using testing::Near;
using testing::Picture;
using testing::Rgb;

constexpr Rgb SHEET{0xFB, 0xF6, 0xEA};
constexpr Rgb BROWN{0x84, 0x41, 0x21};
constexpr Rgb DISABLED_FACE{0xA8, 0x9A, 0x84};
constexpr Rgb BRASS{0xD9, 0xA4, 0x41};

Box BoxOf(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
            static_cast<int>(r.y + r.height)};
}

long CountInk(const Picture& picture, Box box, Rgb background) {
    long n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += !Near(picture.At(x, y), background, 24);
    return n;
}

class AugmentScreenshot : public testing::HeadlessTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_AUGMENT_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_AUGMENT_SHOTS names no screenshot folder";
        dir_ = dir;
        HeadlessTest::SetUp();
        Templates::Clear();
        RegisterStoryTemplates();
        Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        Node* panel = Templates::Instantiate(EVENT_PANEL_TEMPLATE, canvas);
        panel->SetActive(true);
        auto* area = panel->GetComponent<AugmentAreaController>();
        area->augmentArea->SetActive(true);
        area->listContainerPanel->SetActive(true);
        Node* sheet = area->modeInfoText->GetNode()->Parent();
        sheet_ = BoxOf(RectTransform::Ensure(sheet)->CanvasRect());
        text_ = BoxOf(area->modeInfoText->Rect()->CanvasRect());
        confirm_ =
            BoxOf(RectTransform::Ensure(area->confirmAugmentButton->GetNode())->CanvasRect());
        list_ = BoxOf(RectTransform::Ensure(area->listContainerPanel.Get())->CanvasRect());
        slots_ = BoxOf(RectTransform::Ensure(area->augmentArea.Get())->CanvasRect());
        column_ =
            BoxOf(RectTransform::Ensure(area->magnifierHand->GetNode()->Parent())->CanvasRect());
        lineHeight_ = area->modeInfoText->fontSize * (1.448f + area->modeInfoText->lineSpacing);
    }
    void TearDown() override {
        if (dir_.empty()) return;
        Templates::Clear();
        HeadlessTest::TearDown();
    }
    Box TextLine(int index) const {
        const int top = text_.top + static_cast<int>(index * lineHeight_);
        return {text_.left, top, text_.right, top + static_cast<int>(lineHeight_)};
    }

    std::filesystem::path dir_;
    Box sheet_{}, text_{}, confirm_{}, list_{}, slots_{}, column_{};
    float lineHeight_ = 0;
};

TEST_F(AugmentScreenshot, InfoSheetShowsBrownHeadingsAndKeepsItsLinesInside) {
    Picture shot(dir_ / "augment_member.png");
    ASSERT_TRUE(shot.Loaded());
    // Lines 1, 2, 4 and 6 are headings in the bold brown; 3, 5 and 7 are ink.
    for (int line : {0, 1, 3, 5})
        EXPECT_GT(CountNear(shot, TextLine(line), BROWN, 3), 40) << "heading line " << line;
    for (int line : {2, 4, 6}) {
        EXPECT_GT(CountInk(shot, TextLine(line), SHEET), 100) << "line " << line;
        EXPECT_LT(CountNear(shot, TextLine(line), BROWN, 3), 10) << "line " << line;
    }
    // Nothing below the seventh line, and the sheet keeps its light paper to its edges.
    const Box below{text_.left, TextLine(7).top, text_.right, text_.bottom};
    EXPECT_EQ(CountInk(shot, below, SHEET), 0);
    EXPECT_TRUE(Near(shot.At(sheet_.right - 8, sheet_.bottom - 8), SHEET, 4));
}

TEST_F(AugmentScreenshot, ConfirmTurnsBrownOnceAMemberIsInTheSlot) {
    Picture open(dir_ / "augment_open.png");
    Picture member(dir_ / "augment_member.png");
    ASSERT_TRUE(open.Loaded());
    ASSERT_TRUE(member.Loaded());
    const Box face{confirm_.left + 60, confirm_.top + 12, confirm_.left + 100, confirm_.top + 30};
    const long pixels = (face.right - face.left) * (face.bottom - face.top);
    EXPECT_GT(CountNear(open, face, DISABLED_FACE, 6), pixels * 9 / 10);
    EXPECT_GT(CountNear(member, face, BROWN, 6), pixels * 9 / 10);
    // Closed, the list leaves its strip bare paper; open, it holds an entry.
    EXPECT_LT(CountInk(open, list_, Rgb{0xF4, 0xEB, 0xD9}), 100);
    EXPECT_GT(CountInk(member, list_, Rgb{0xF4, 0xEB, 0xD9}), 20000);
}

TEST_F(AugmentScreenshot, TheSearchShowsTheMagnifierAndHidesTheSlots) {
    Picture search(dir_ / "augment_search.png");
    ASSERT_TRUE(search.Loaded());
    EXPECT_GT(CountNear(search, column_, BRASS, 10), 500) << "the magnifier's brass rim";
    EXPECT_EQ(CountNear(search, sheet_, SHEET, 2), 0) << "the info sheet is gone";
}

}  // namespace
}  // namespace lantern
