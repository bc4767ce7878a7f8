// Checks the screenshots of the bundled chapter's event panel (story_screenshots.cmake):
// a half-typed page has ink only in its first line, a whole page shows both markup
// colours on every line and the continue marker, option labels keep their markup on
// light buttons, and closing the panel shows the map again.  The rectangles come from
// the panel template itself, built headless.  Without LANTERN_STORY_SHOTS it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/screenshot_picture.h"
#include "engine/core/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/presentation/event_panel_controller.h"
#include "game/templates/story_templates.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Near;
using testing::Picture;
using testing::Rgb;

constexpr Rgb PAPER{0xF4, 0xEB, 0xD9};
constexpr Rgb BROWN{0x84, 0x41, 0x21};
constexpr Rgb ORANGE{0xAD, 0x54, 0x00};
constexpr Rgb OPTION_FACE{0xEA, 0xDC, 0xC0};

Box BoxOf(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
            static_cast<int>(r.y + r.height)};
}

struct Census {
    long pixels = 0, ink = 0, paper = 0, brown = 0, orange = 0;
};

Census Count(const Picture& picture, Box box) {
    Census c;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            Rgb p = picture.At(x, y);
            ++c.pixels;
            c.paper += Near(p, PAPER, 4);
            c.ink += !Near(p, PAPER, 24);
            c.brown += Near(p, BROWN, 3);
            c.orange += Near(p, ORANGE, 3);
        }
    }
    return c;
}

class StoryScreenshot : public testing::HeadlessTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_STORY_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_STORY_SHOTS names no screenshot folder";
        dir_ = dir;
        HeadlessTest::SetUp();
        // The panel as the game builds it, to read where its parts sit on the canvas.
        Templates::Clear();
        RegisterStoryTemplates();
        Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        Node* panel = Templates::Instantiate(EVENT_PANEL_TEMPLATE, canvas);
        panel->SetActive(true);
        auto* controller = panel->GetComponent<EventPanelController>();
        collapsedText_ = BoxOf(controller->descriptionText->Rect()->CanvasRect());
        options_ = BoxOf(RectTransform::Ensure(controller->optionsContainer.Get())->CanvasRect());
        hint_ = BoxOf(controller->hintTriangle->CanvasRect());
        controller->ResetPanel();  // expands the description area
        text_ = BoxOf(controller->descriptionText->Rect()->CanvasRect());
        lineHeight_ =
            (controller->descriptionText->fontSize * 1.448f +
             controller->descriptionText->lineSpacing * controller->descriptionText->fontSize);
    }
    void TearDown() override {
        if (dir_.empty()) return;
        Templates::Clear();
        HeadlessTest::TearDown();
    }

    Box Line(int index) const {
        int top = text_.top + static_cast<int>(index * lineHeight_);
        return {text_.left, top, text_.right, top + static_cast<int>(lineHeight_)};
    }
    Box Lines(int first, int end) const {
        return {text_.left, Line(first).top, text_.right, Line(end - 1).bottom};
    }

    std::filesystem::path dir_;
    Box text_{}, collapsedText_{}, options_{}, hint_{};
    float lineHeight_ = 0;
};

TEST_F(StoryScreenshot, HalfTypedPageHasInkOnlyInItsFirstLine) {
    Picture typing(dir_ / "story_typing.png");
    ASSERT_TRUE(typing.Loaded());
    Census first = Count(typing, Line(0));
    EXPECT_GT(first.ink, 3000);
    EXPECT_GT(first.brown, 50) << "bold brown 苏家灯笼铺 comes first";
    EXPECT_EQ(Count(typing, Lines(1, 6)).ink, 0);
}

TEST_F(StoryScreenshot, WholePageShowsBothMarkupColoursOnEveryLineAndTheMarker) {
    Picture page(dir_ / "story_page.png");
    ASSERT_TRUE(page.Loaded());
    Census all = Count(page, text_);
    EXPECT_GT(all.brown, 50) << "bold brown 苏家灯笼铺";
    EXPECT_GT(all.orange, 20) << "orange 油灯";
    for (int line = 0; line < 6; ++line)
        EXPECT_GT(Count(page, Line(line)).ink, 300) << "line " << line;  // line 1 is 灯。
    // Six lines fit the area: nothing spills below it.
    EXPECT_EQ(Count(page, {text_.left, text_.bottom, hint_.left - 60, text_.bottom + 40}).ink, 0);
    // The marker bobs up to 30 units above its rest; its face is the brown of the markup.
    Box marker{hint_.left - 4, hint_.top - 34, hint_.right + 4, hint_.bottom + 4};
    EXPECT_GT(Count(page, marker).brown, 30);
}

TEST_F(StoryScreenshot, OptionsKeepTheirMarkupOnLightButtonsBelowTheDescriptionTail) {
    Picture options(dir_ / "story_options.png");
    ASSERT_TRUE(options.Loaded());
    // The last page's three lines stay above the options.
    EXPECT_GT(Count(options, collapsedText_).ink, 5000);
    Census buttons = Count(options, options_);
    EXPECT_GT(buttons.orange, 20) << "orange 工作台 in the second option";
    // Every button face is light, so ink and markup read on it.
    const int x = options_.left + 120;
    for (int i = 0; i < 3; ++i) {
        const int y = options_.top + 24 + i * 54;
        EXPECT_TRUE(Near(options.At(x, y), OPTION_FACE, 8)) << "option " << i;
    }
    // No fourth button.
    EXPECT_FALSE(Near(options.At(x, options_.top + 24 + 3 * 54), OPTION_FACE, 8));
}

TEST_F(StoryScreenshot, NextEventShowsItsMarkupAboveItsOptionsAndClosingShowsTheMap) {
    Picture next(dir_ / "story_next_options.png");
    ASSERT_TRUE(next.Loaded());
    Census line = Count(next, Line(0));
    EXPECT_GT(line.brown, 50) << "bold brown 报亭";
    EXPECT_GT(line.orange, 20) << "orange 昏黄的灯";

    Picture closed(dir_ / "story_closed.png");
    ASSERT_TRUE(closed.Loaded());
    Census map = Count(closed, text_);
    EXPECT_LT(map.paper, map.pixels / 100) << "the paper card is gone";
}

}  // namespace
}  // namespace lantern
