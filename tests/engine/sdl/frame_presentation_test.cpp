// The SDL back end presents a frame only when the picture changed: a still scene is
// drawn once and then left alone, while typing, a tween or a moved node is shown.  Run
// on SDL's dummy video driver with the software renderer, so it needs no display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/backend.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

struct Rgb {
    int r, g, b;
};
bool SameRgb(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class FramePresentation : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        backend_ = CreateSdlBackend();
        BackendOptions options;
        options.vsync = false;
        // One to one with the logical screen, so that changed areas are presented alone.
        options.windowWidth = 1920;
        options.windowHeight = 1080;
        ASSERT_TRUE(backend_->Init(options));
        Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        background_ = ui::CreateImage(canvas, "Paper", {0.9f, 0.85f, 0.7f, 1});
        RectTransform::Ensure(background_->GetNode())->StretchToParent();
        label_ = ui::CreateLabel(canvas, "Text", "灯笼里有东西，我一个人看不明白。");
        RectTransform::Ensure(label_->GetNode())->Place({0, 0}, {100, 100}, {1200, 300});
        label_->color = {0.2f, 0.1f, 0.05f, 1};
    }
    void TearDown() override {
        label_ = nullptr;
        background_ = nullptr;
        HeadlessTest::TearDown();
        backend_.reset();
    }
    // Steps `count` frames, drawing each; the number of frames presented.
    int StepAndCountPresents(int count, const std::function<void(int)>& eachFrame = {}) {
        int presented = 0;
        for (int i = 0; i < count; ++i) {
            if (eachFrame) eachFrame(i);
            Frames(1);
            presented += backend_->Draw() ? 1 : 0;
        }
        return presented;
    }

    // The frame just drawn where it changed holds the pixels of the same frame drawn whole,
    // and the window shows them.
    void ExpectSameAsWhole(const std::filesystem::path& dir, const char* what);

    std::unique_ptr<Backend> backend_;
    int shots_ = 0;
    Image* background_ = nullptr;
    Label* label_ = nullptr;
};

TEST_F(FramePresentation, StillSceneIsPresentedOnceThenNotAgainForSixtyUpdates) {
    EXPECT_EQ(StepAndCountPresents(1), 1);
    EXPECT_EQ(StepAndCountPresents(60), 0);
}

TEST_F(FramePresentation, EveryTypedCharacterIsPresented) {
    StepAndCountPresents(1);
    label_->maxVisibleCharacters = 0;
    // Sixteen characters, one more each frame, then the whole line stays as it is.
    int presented = StepAndCountPresents(60, [&](int frame) {
        label_->maxVisibleCharacters = std::min(frame + 1, label_->CharacterCount());
    });
    EXPECT_EQ(presented, label_->CharacterCount());
}

TEST_F(FramePresentation, TweenIsPresentedWhileItRunsAndNotAfter) {
    StepAndCountPresents(1);
    RectTransform* rect = label_->Rect();
    Tween::To<float>([rect] { return rect->anchoredPosition.x; },
                     [rect](float x) { rect->anchoredPosition.x = x; }, 700.0f, 0.5f)
        .BindTo(label_->GetNode()->Id());
    int presented = StepAndCountPresents(60);
    EXPECT_GE(presented, 29);  // half a second of movement, one frame each
    EXPECT_LE(presented, 31);
    EXPECT_EQ(StepAndCountPresents(30), 0);
}

TEST_F(FramePresentation, ChangesMadeOutsideTweensAreSeenToo) {
    StepAndCountPresents(1);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    Case cases[] = {
        {"colour",
         [&] {
             background_->color = {0.3f, 0.3f, 0.3f, 1};
         }},
        {"text", [&] { label_->SetText("墨川收起伞。"); }},
        {"hidden", [&] { label_->GetNode()->SetActive(false); }},
        {"shown", [&] { label_->GetNode()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(StepAndCountPresents(1), 1) << c.what;
        EXPECT_EQ(StepAndCountPresents(5), 0) << c.what;
    }
}

TEST_F(FramePresentation, RequestedRedrawIsPresentedThoughNothingMoved) {
    StepAndCountPresents(1);
    // A texture rewritten in place (a video frame) records the same quads as before.
    Runtime::Current()->RequestRedraw();
    EXPECT_EQ(StepAndCountPresents(1), 1);
    EXPECT_EQ(StepAndCountPresents(10), 0);
    int presented = StepAndCountPresents(10, [](int) { Runtime::Current()->RequestRedraw(); });
    EXPECT_EQ(presented, 10);
}

// The window's surface (what the player sees) holds the picture of `shot`.
void ExpectWindowShows(const std::filesystem::path& shot) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    SDL_Surface* expected = IMG_Load(shot.c_str());
    ASSERT_NE(expected, nullptr);
    SDL_Surface* a = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_XRGB8888, 0);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x)
            differing += (rowA[x] & 0xffffff) != (rowB[x] & 0xffffff) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(expected);
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void FramePresentation::ExpectSameAsWhole(const std::filesystem::path& dir, const char* what) {
    SCOPED_TRACE(what);
    const auto partly = dir / ("partly" + std::to_string(shots_) + ".png");
    const auto whole = dir / ("whole" + std::to_string(shots_) + ".png");
    ++shots_;
    ASSERT_TRUE(backend_->Screenshot(partly));
    ExpectWindowShows(partly);
    Runtime::Current()->RequestRedraw();
    ASSERT_EQ(StepAndCountPresents(1), 1);
    ASSERT_TRUE(backend_->Screenshot(whole));
    EXPECT_EQ(FileBytes(partly), FileBytes(whole));
}

// Frames drawn only where they changed must leave the same pixels as frames drawn
// whole: typing over scaled pictures, a picture and a card sliding over a backdrop scaled
// by an odd factor, a colour change under the text.
TEST_F(FramePresentation, FramesDrawnWhereTheyChangedEqualWholeFrames) {
    Node* canvas = background_->GetNode()->Parent();
    // A backdrop scaled by odd factors, the way the world map is drawn, under the lower half.
    Image* backdrop = ui::CreateImage(canvas, "Backdrop", {1, 1, 1, 1});
    backdrop->sprite = "Arts/Events/LanternShop";
    RectTransform::Ensure(backdrop->GetNode())->Place({0, 0}, {-76.8f, 560.3f}, {2073.6f, 601.7f});
    Image* picture = ui::CreateImage(canvas, "Picture", {1, 1, 1, 1});
    picture->sprite = "Arts/Events/Kiosk";
    RectTransform::Ensure(picture->GetNode())->Place({0, 0}, {60, 80}, {700, 420});
    Image* card = ui::CreateImage(canvas, "Card", {0.95f, 0.95f, 0.9f, 1});
    RectTransform::Ensure(card->GetNode())->Place({0, 0}, {900, 500}, {600, 400});
    label_->GetNode()->SetParent(canvas);  // above both
    label_->maxVisibleCharacters = 0;
    StepAndCountPresents(1);
    TempFolder folder;
    auto checkSameAsWhole = [&](const char* what) { ExpectSameAsWhole(folder.Path(), what); };
    for (int typed = 1; typed <= 6; ++typed) {
        label_->maxVisibleCharacters = typed;
        ASSERT_EQ(StepAndCountPresents(1), 1);
    }
    checkSameAsWhole("typing over the picture");
    for (RectTransform* slide : {picture->Rect(), card->Rect()}) {
        for (float x : {500.0f, 950.0f, 1300.3f, 130.0f}) {
            slide->anchoredPosition.x = x;
            ASSERT_EQ(StepAndCountPresents(1), 1);
            checkSameAsWhole("a picture or a card moved");
        }
    }
    background_->color = {0.5f, 0.6f, 0.7f, 1};
    label_->maxVisibleCharacters = label_->CharacterCount();
    ASSERT_EQ(StepAndCountPresents(1), 1);
    checkSameAsWhole("a colour under the text");
}

// A list scrolled inside its viewport is drawn only there: its cells, a scaled picture
// among them, never over the paper round the viewport, and each scrolled frame, drawn
// only where it changed, equals the same frame drawn whole.
TEST_F(FramePresentation, AScrolledListIsDrawnOnlyInsideItsViewport) {
    Node* canvas = background_->GetNode()->Parent();
    label_->GetNode()->SetActive(false);
    ScrollView* view = ScrollView::Create(canvas, "List", {0.2f, 0.2f, 0.2f, 1});
    RectTransform::Ensure(view->GetNode())->Place({0, 0}, {400, 200}, {800, 500});
    auto* layout = view->content->GetNode()->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->spacing = 20;
    for (int i = 0; i < 12; ++i) {
        Image* cell = ui::CreateImage(view->content->GetNode(), "Cell", {0.1f, 0.3f, 0.8f, 1});
        RectTransform::Ensure(cell->GetNode())->sizeDelta = {100, 130.5f};
        if (i % 4 == 1) {
            cell->sprite = "Arts/Events/Kiosk";  // drawn scaled, cut by the viewport's edge
            cell->color = {1, 1, 1, 1};
        }
    }
    StepAndCountPresents(1);
    TempFolder folder;
    const Rgb paper{230, 217, 179}, cell{26, 77, 204};
    auto expectInsideOnly = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto file = folder.Path() / ("list" + std::to_string(shots_++) + ".png");
        ASSERT_TRUE(backend_->Screenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        ASSERT_NE(raw, nullptr);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
        SDL_FreeSurface(raw);
        auto at = [&](int x, int y) {
            const Uint32 p = static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
            return Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                       static_cast<int>(p & 0xff)};
        };
        // The rows just above and below the viewport and the columns beside it are paper.
        int off = 0;
        for (int x = 390; x < 1210; ++x)
            off += !SameRgb(at(x, 198), paper) + !SameRgb(at(x, 701), paper);
        for (int y = 200; y < 700; ++y)
            off += !SameRgb(at(398, y), paper) + !SameRgb(at(1201, y), paper);
        EXPECT_EQ(off, 0) << "pixels drawn outside the viewport";
        // Inside, the cells show.
        int cells = 0;
        for (int y = 200; y < 700; ++y)
            cells += SameRgb(at(420, y), cell);
        EXPECT_GT(cells, 100);
        SDL_FreeSurface(shot);
    };
    expectInsideOnly("at the top");
    for (float offset : {37.3f, 260.0f, 601.7f, 10000.0f}) {
        view->SetOffset(offset);
        ASSERT_EQ(StepAndCountPresents(1), 1);
        ExpectSameAsWhole(folder.Path(), "scrolled");
        expectInsideOnly("scrolled");
    }
    EXPECT_FLOAT_EQ(view->Offset(), view->MaxOffset());
}

}  // namespace
}  // namespace lantern
