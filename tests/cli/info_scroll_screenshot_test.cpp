// The 物证 list of the information view, drawn by the SDL renderer
// (info_scroll_screenshots.cmake) at 960×540 and at 1920×1080: at its top and dragged to
// its end.  The screenshots go to LANTERN_INFO_SCROLL_SHOTS and are checked: the clue
// cards fill the list's viewport in both, the scroll indicator stands at the top of the
// right edge and then at its bottom, and below the viewport — the panel's margin and the
// bar with its 返回 — not a pixel changes between the two and no card shows there.
// Positions come from the scene itself, built headless.  Without the variable it skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cli/rendered_game_scene.h"
#include "cli/screenshot_picture.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/core/palette.h"
#include "game/party/info_spawner.h"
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

Box BoxOf(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
            static_cast<int>(r.y + r.height)};
}

// Pixels of `box` that differ between two pictures.
long Differing(const Picture& a, const Picture& b, Box box) {
    long n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += !testing::Near(a.At(x, y), b.At(x, y), 0);
    return n;
}

class InfoScrollScreenshot : public testing::RenderedGameScene,
                             public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        StartRendered("LANTERN_INFO_SCROLL_SHOTS", GetParam().width, GetParam().height,
                      Opening::Read);
    }
    std::filesystem::path Shot(const std::string& name) {
        return Shoot(name + "_" + std::to_string(GetParam().width) + ".png");
    }
    Rect CanvasRectOf(std::string_view path) {
        Node* node = Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? node->GetComponent<RectTransform>()->CanvasRect() : Rect{};
    }
};

TEST_P(InfoScrollScreenshot, TheEvidenceListScrollsInsideItsPanel) {
    InfoSpawner* infos = testing::InScene<InfoSpawner>();
    ASSERT_NE(infos, nullptr);
    for (const InfoItem& row : infos->GetAllInfos())
        infos->AddOwnedSubInfo(row.id);
    infos->ShowInfoList();
    Frames(1);
    infos->OnParentMoreClicked("InfClue00");  // 物证
    Frames(2);
    auto* view = Find("MainCanvas/InfoView/InfoPanel/Cells")->GetComponent<ScrollView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->CanScroll());

    // Canvas boxes: the screenshots are of the 1920×1080 canvas whatever the window.
    const Box viewport = BoxOf(CanvasRectOf("MainCanvas/InfoView/InfoPanel/Cells"));
    const Box cards{viewport.left + 8, viewport.top, viewport.left + 20, viewport.bottom};
    const Box indicatorTop{viewport.right - 9, viewport.top, viewport.right - 1, viewport.top + 60};
    const Box indicatorBottom{viewport.right - 9, viewport.bottom - 60, viewport.right - 1,
                              viewport.bottom};
    // Everything below the viewport across the list's width, down to the screen's foot:
    // the panel's margin, the gap over the bar, the bar and its 返回.
    // The settings gear at the bar's right end is no part of it: it stands over the screen.
    const Box belowTheList{viewport.left, viewport.bottom + 1,
                           static_cast<int>(CanvasRectOf("PersistentUI/SettingsButton").x), 1080};
    const Rgb card = ToRgb(palette::CARD), muted = ToRgb(palette::MUTED);

    Picture top(Shot("info_evidence_top"));
    ASSERT_TRUE(top.Loaded());
    ASSERT_EQ(top.Width(), 1920);
    EXPECT_GT(testing::ShareNear(top, cards, card, 6), 0.7) << "the cards fill the list";
    EXPECT_GT(testing::CountNear(top, indicatorTop, muted, 6), 100) << "the indicator, at the top";
    EXPECT_EQ(testing::CountNear(top, indicatorBottom, muted, 6), 0);
    EXPECT_EQ(testing::CountNear(top, belowTheList, card, 6), 0) << "no card below the list";

    // Dragged up with the finger, well past the end.
    const Vec2 from{(viewport.left + viewport.right) / 2.0f, viewport.bottom - 40.0f};
    PointerRouter::PointerDown(from);
    for (int s = 1; s <= 10; ++s)
        PointerRouter::PointerMove({from.x, from.y - 300.0f * s});
    PointerRouter::PointerUp({from.x, from.y - 3000});
    Frames(2);
    ASSERT_FLOAT_EQ(view->Offset(), view->MaxOffset());

    Picture end(Shot("info_evidence_end"));
    ASSERT_TRUE(end.Loaded());
    EXPECT_GT(testing::ShareNear(end, cards, card, 6), 0.7) << "the last cards fill the list";
    EXPECT_GT(testing::CountNear(end, indicatorBottom, muted, 6), 100)
        << "the indicator, at the bottom";
    EXPECT_EQ(testing::CountNear(end, indicatorTop, muted, 6), 0);
    EXPECT_EQ(testing::CountNear(end, belowTheList, card, 6), 0) << "no card below the list";
    EXPECT_EQ(Differing(top, end, belowTheList), 0) << "the bar and 返回 untouched";
    EXPECT_GT(Differing(top, end, viewport), 10000) << "the list moved";
}

INSTANTIATE_TEST_SUITE_P(Sizes, InfoScrollScreenshot,
                         ::testing::Values(WindowSize{960, 540}, WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace lantern
