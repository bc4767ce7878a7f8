// The 物证 list of the information view, drawn by the SDL renderer
// (info_scroll_screenshots.cmake) at 960×540 and at 1920×1080: at its top and dragged to
// its end.  The screenshots go to LANTERN_INFO_SCROLL_SHOTS and are checked: the clue
// cards fill the list's viewport in both, the scroll indicator stands at the top of the
// right edge and then at its bottom, and below the viewport — the panel's margin and the
// bar with its 返回 — not a pixel changes between the two and no card shows there.
// Positions come from the scene itself, built headless.  Without the variable it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/screenshot_picture.h"
#include "engine/core/templates.h"
#include "engine/platform/backend.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/party/info_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_scene.h"
#include "game/templates/palette.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Picture;
using testing::Rgb;

struct WindowSize {
    int width, height;
};

Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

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

class InfoScrollScreenshot : public testing::HeadlessTest,
                             public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_INFO_SCROLL_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_INFO_SCROLL_SHOTS names no screenshot folder";
        dir_ = dir;
        std::filesystem::create_directories(dir_);
        HeadlessTest::SetUp();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        backend_ = CreateSdlBackend();
        BackendOptions options;
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        options.vsync = false;
        ASSERT_TRUE(backend_->Init(options));
        RegisterGameScene();
        BuildGameScene(SceneRoot());
        Frames(2);
        // Through the opening narrative, as a reader clicks it, onto the world map.
        EventPanelController* panel = EventPanelController::Instance();
        for (int click = 0; panel && panel->IsPanelActive() && click < 40; ++click) {
            panel->OnDescriptionClicked();
            Frames(2);
        }
        ASSERT_TRUE(panel && !panel->IsPanelActive()) << "the opening narrative did not end";
    }
    void TearDown() override {
        if (dir_.empty()) return;
        backend_.reset();
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    std::filesystem::path Shot(const std::string& name) {
        const std::string file = name + "_" + std::to_string(GetParam().width) + ".png";
        backend_->Draw();
        EXPECT_TRUE(backend_->Screenshot(dir_ / file));
        return dir_ / file;
    }
    Rect CanvasRectOf(std::string_view path) {
        Node* node = Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? node->GetComponent<RectTransform>()->CanvasRect() : Rect{};
    }

    std::filesystem::path dir_;
    std::unique_ptr<Backend> backend_;
};

TEST_P(InfoScrollScreenshot, TheEvidenceListScrollsInsideItsPanel) {
    InfoSpawner* infos = InfoSpawner::Instance();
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
