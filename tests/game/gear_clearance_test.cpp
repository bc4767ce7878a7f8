// The settings gear stands over every screen, so it must stand where it hides nothing:
// on each screen of the game, at each window shape, its rectangle meets no other
// element a player taps and nothing drawn under it — only the bottom bar it stands
// on and the full-screen backdrops behind everything.  The screens are walked over the
// node tree: every active button (or other tap handler), image and text of the canvases
// drawn below the gear's.  On the same screens every button is a finger big.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bundled_game_scene_fixture.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_movie_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_query.h"
#include "game/core/collaborator.h"
#include "game/core/loading_bridge.h"
#include "game/core/team_queries.h"
#include "game/flow/save_manager.h"
#include "game/flow/video_file_manager.h"
#include "game/party/info_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "game/puzzles/reasoning_puzzle_controller.h"
#include "game/scenes/game_loading_scene.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/start_menu_scene.h"
#include "game/story/location.h"
#include "game/templates/party_templates.h"
#include "game/templates/password_puzzle_template.h"
#include "game/templates/reasoning_templates.h"
#include "game/templates/simulated_ad_template.h"
#include "support/scene_session.h"
#include "support/silent_audio_fixture.h"

namespace lantern {
namespace {

// The gear lives under PersistentUI, not MainCanvas, so the same path finds it in the game, on the
// start menu and in the loading scene.
constexpr const char* GEAR = "PersistentUI/SettingsButton";
// A finger's width at the 1080-high reference.
constexpr float kFinger = 88;

struct WindowShape {
    int width, height;
};
// Two aspect ratios at two sizes each: 1920x1080 and 960x540 are 16:9, 1600x720 and 2400x1080 are
// 20:9. A layout that depends on the shape and one that depends on the scale are both tried.
const WindowShape kShapes[] = {{1920, 1080}, {960, 540}, {1600, 720}, {2400, 1080}};

// Joins the names from the node upwards and stops before the topmost node, which has no parent.
// The bar thus gives MainCanvas/BottomMenu/Bar, the form Find takes and the form the grounds are
// written in.
std::string PathOf(const Node* node) {
    std::string path = node->Name();
    for (const Node* up = node->Parent(); up && up->Parent(); up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

// Goes by the click interface instead of Button, so other components that handle a tap count as
// well. A disabled handler does not count.
bool Clickable(const Node* node) {
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        if (dynamic_cast<IPointerClickHandler*>(c) && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// A node with a Label is judged by that label alone, even if it also has an Image. Empty text, or
// an alpha of 0.02 or less, counts as not drawn, so invisible holders are not reported.
bool Drawn(const Node* node) {
    if (auto* label = node->GetComponent<Label>())
        return label->IsActiveAndEnabled() && !label->VisibleText().empty() &&
               label->DrawAlpha() > 0.02f;
    if (auto* image = node->GetComponent<Image>())
        return image->IsActiveAndEnabled() && image->DrawAlpha() > 0.02f;
    return false;
}

// Where it shows on the screen: what clips above it cut away is not there.
std::optional<Rect> ScreenRect(const RectTransform* rect) {
    // An empty result means the clipping left nothing to see. It is passed on as nullopt, so
    // callers can tell a hidden element from a small one.
    const std::optional<Rect> shown = RectClip::Visible(rect->GetNode(), rect->CanvasRect());
    if (!shown) return std::nullopt;
    const Rect r = *shown;
    const Canvas* canvas = rect->RootCanvas();
    // The screen length of one canvas unit, used for both axes, so the canvas is taken to scale
    // evenly. With a 1080-high reference in a 960x540 window it is 0.5, and 88 units become 44
    // pixels. Elements of different canvases can be compared after this step.
    const float scale = canvas ? canvas->CanvasToScreen({1, 0}).x : 1;
    return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// The width and height of the shared area, negative when the boxes are apart. Both must exceed
// half a pixel, so edges that touch or differ by rounding do not count: boxes spanning 0 to 100
// and 99.7 to 150 share 0.3 and do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

// Every active element the gear's rectangle meets, below it or beside it in its own
// canvas, but for the gear itself, `grounds` (exact paths, not their children) and the
// backdrops that cover the whole screen.
std::vector<std::string> WhatTheGearMeets(const std::vector<std::string>& grounds) {
    std::vector<std::string> met;
    Node* gear = Runtime::Current()->FindNode(GEAR);
    // A made-up entry is returned here because an empty list means success. Without it a screen
    // that lost its gear would pass.
    if (!gear || !gear->ActiveInHierarchy()) return {"no gear on screen"};
    const RectTransform* gearRect = gear->GetComponent<RectTransform>();
    const Canvas* gearCanvas = gearRect->RootCanvas();
    const Rect gearBox = ScreenRect(gearRect).value_or(Rect{});
    const Vec2 screen = Screen::Size();

    std::vector<Canvas*> roots;
    Canvas::CollectRoots(roots);  // in draw order
    std::function<void(Node*)> walk = [&](Node* node) {
        // Returning here skips the whole subtree, so the gear's own icon is not reported as
        // something it meets.
        if (node == gear || !node->ActiveInHierarchy()) return;
        // A node that neither shows nor takes taps is not judged itself, but the walk still goes
        // on to its children.
        if (const auto* rect = node->GetComponent<RectTransform>();
            rect && (Clickable(node) || Drawn(node))) {
            const std::optional<Rect> shown = ScreenRect(rect);
            const Rect box = shown.value_or(Rect{});
            // One pixel of slack allows for rounding when the canvas is scaled. Only the backdrop
            // itself is let off; what lies inside it is still walked.
            const bool backdrop = box.width >= screen.x - 1 && box.height >= screen.y - 1;
            const std::string path = PathOf(node);
            // The whole path must be equal. With the bar as ground, a button at
            // MainCanvas/BottomMenu/Bar/InfoButton is still reported if the gear covers it.
            const bool ground = std::find(grounds.begin(), grounds.end(), path) != grounds.end();
            if (shown && !backdrop && !ground && Overlap(box, gearBox)) met.push_back(path);
        }
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            walk(node->Child(i));
    };
    for (Canvas* canvas : roots) {
        walk(canvas->GetNode());
        // Comes after the walk, so the gear's neighbours in its own canvas are checked too.
        // Stopping here relies on the roots being in draw order.
        if (canvas == gearCanvas) break;  // what is drawn above the gear hides it instead
    }
    return met;
}

// The gear is there, a finger wide, and meets nothing on this screen.
void ExpectTheGearInTheClear(const std::vector<std::string>& grounds) {
    Node* gear = Runtime::Current()->FindNode(GEAR);
    ASSERT_NE(gear, nullptr);
    // Measured in canvas units, not pixels, so the same 88 holds at each window size.
    const Rect box = gear->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_GE(box.width, kFinger);
    EXPECT_GE(box.height, kFinger);
    for (const std::string& path : WhatTheGearMeets(grounds))
        ADD_FAILURE() << "meets " << path;
}

// Gives names such as 960x540. They end up in test names, where GoogleTest accepts only letters,
// digits and underscores.
std::string ShapeName(const WindowShape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// ---- The game scene

struct GameScreen;

// The parameter pairs a window shape with an index into kGameScreens. The helpers are public, and
// the using lines at the end widen access to inherited ones, because the functions in that table
// work on the fixture from outside the class.
class GameScreens : public testing::BundledGameSceneTest,
                    public ::testing::WithParamInterface<std::tuple<WindowShape, int>> {
public:
    void BeforeBuild() override {
        // The window gets its shape in this hook so that the scene is built at the size under test
        // and not resized afterwards.
        const WindowShape shape = std::get<0>(GetParam());
        Screen::SetSize(shape.width, shape.height);
    }
    // With all items owned the information lists are at their longest, the state in which paging
    // and scrolling come into play.
    void OwnEveryInformationItem() {
        InfoSpawner* infos = testing::InScene<InfoSpawner>();
        for (const InfoItem& row : infos->GetAllInfos())
            infos->AddOwnedSubInfo(row.id);
    }
    // Gives null when the category has no row, so callers assert before they use the result.
    const InfoItem* FirstInfoOf(std::string_view category) {
        for (const InfoItem& row : testing::InScene<InfoSpawner>()->GetAllInfos())
            if (row.category == category) return &row;
        return nullptr;
    }
    // Opens the event of `location` and reads it to its options.
    void ReadToTheOptions(std::string_view location) {
        Node* node = Find("WorldMap/" + std::string(location));
        ASSERT_NE(node, nullptr) << location;
        node->GetComponent<Location>()->OnPointerClick({});
        RunSeconds(0.5);
        EventPanelController* panel = testing::InScene<EventPanelController>();
        ASSERT_NE(panel, nullptr);
        // One click per page, with a frame for the panel to react. The limit of 60 ends the loop
        // if an event never reaches its options.
        for (int i = 0; i < 60 && panel->IsShowingDescription(); ++i) {
            panel->OnDescriptionClicked();
            Frames(1);
        }
        Frames(1);
    }
    const CharacterData* Protagonist() {
        const TeamQueries* team = testing::ScenePartner<TeamQueries>();
        return team ? team->GetCharacterDataById("role01") : nullptr;
    }
    // Hands back the controller so that a caller can go on to press the board's own buttons, as
    // the information list screen does.
    PuzzleReasoningController* OpenBoard() {
        Node* node = Templates::Instantiate(PUZZLE_REASONING_TEMPLATE, Find("MainCanvas"));
        auto* board = node->GetComponent<PuzzleReasoningController>();
        board->Initialize("LG_ShuiLu", Protagonist());
        Frames(2);
        return board;
    }
    // For panels that are shown as they come from their template, with no Initialize call. Puzzles
    // need one and are opened separately.
    void OpenOnMainCanvas(const char* templatePath) {
        ASSERT_NE(Templates::Instantiate(templatePath, Find("MainCanvas")), nullptr);
        Frames(2);
    }
    void OpenInfoView() {
        // The items are given before the button is tapped, so the view opens with its lists
        // already full.
        OwnEveryInformationItem();
        ASSERT_TRUE(Click("MainCanvas/BottomMenu/Bar/InfoButton"));
        Frames(1);
    }
    // Asks for the state in the hierarchy, so a button whose own flag is on but whose parent is
    // hidden does not count. A missing node gives false as well.
    bool Shown(std::string_view path) {
        Node* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    using HeadlessTest::Click;
    using HeadlessTest::Find;
    using HeadlessTest::Frames;
    using HeadlessTest::RunSeconds;
};

// The name becomes part of the test name, so it must keep to letters, digits and underscores. The
// function brings the freshly built scene to the screen in question.
struct GameScreen {
    const char* name;
    std::function<void(GameScreens&)> open;
};

// Both parameterised tests run over this table, so a new entry is covered by each at all window
// shapes. Most entries also check that their screen really opened; otherwise the gear could pass
// on the screen before it.
const GameScreen kGameScreens[] = {
    {"MapAndCharacterView",
     [](GameScreens& t) { EXPECT_TRUE(t.Shown("MainCanvas/BottomMenu/Views/CharacterView")); }},
    {"ToolView",
     [](GameScreens& t) { ASSERT_TRUE(t.Click("MainCanvas/BottomMenu/Bar/ToolButton")); }},
    {"InformationViewWithPageButtons",
     [](GameScreens& t) {
         t.OpenInfoView();
         // The page buttons share the bar with the gear, so this entry has a point only while they
         // are on screen.
         EXPECT_TRUE(t.Shown("MainCanvas/BottomMenu/Bar/PageLeftButton"));
         EXPECT_TRUE(t.Shown("MainCanvas/BottomMenu/Bar/PageRightButton"));
     }},
    {"InformationEntryListWithReturnButton",
     [](GameScreens& t) {
         t.OpenInfoView();
         // 物证: an entry with more children than the panel shows at once.
         testing::InScene<InfoSpawner>()->OnParentMoreClicked("InfClue00");
         t.Frames(1);
         // The return button shows that the entry list has replaced the overview, and it is itself
         // one of the elements the gear must keep clear of.
         EXPECT_TRUE(t.Shown("MainCanvas/BottomMenu/Bar/ReturnButton"));
     }},
    {"FullScreenNewspaper",
     [](GameScreens& t) {
         t.OpenInfoView();
         const InfoItem* paper = t.FirstInfoOf("Newspaper");
         ASSERT_NE(paper, nullptr);
         testing::InScene<InfoSpawner>()->ShowInfoImage(paper->image);
         t.Frames(1);
         EXPECT_NE(testing::InScene<InfoSpawner>()->CurrentImagePanel(), nullptr);
     }},
    {"Diary",
     [](GameScreens& t) {
         t.OpenInfoView();
         const InfoItem* diary = t.FirstInfoOf("Diary");
         ASSERT_NE(diary, nullptr);
         testing::InScene<InfoSpawner>()->OpenDiary(*diary);
         t.Frames(2);
         EXPECT_NE(testing::InScene<InfoSpawner>()->CurrentDiary(), nullptr);
     }},
    {"EventCardWithOptions",
     [](GameScreens& t) {
         t.ReadToTheOptions("灯笼铺");
         EXPECT_GT(testing::InScene<EventPanelController>()->optionsContainer->ChildCount(), 0u);
     }},
    {"AugmentAreaWithToolList",
     [](GameScreens& t) {
         t.ReadToTheOptions("灯笼铺");
         // The option is found by its text, as the list position is not fixed here. Its click
         // leads to the augment area, and the tap on the slot further down brings up the tool
         // list.
         Node* inspect = ui_query::FindClickableShowing("仔细检查工作台");
         ASSERT_NE(inspect, nullptr);
         ASSERT_TRUE(inspect->GetComponent<Button>()->Click());
         t.RunSeconds(0.5);
         ASSERT_TRUE(
             t.Click("MainCanvas/EventPanel/SlideRoot/Paper/TextColumn/AugmentArea/ToolSlotFrame/"
                     "ToolSlot"));
         t.Frames(2);
     }},
    {"CodeLock",
     [](GameScreens& t) {
         Node* node = Templates::Instantiate(PASSWORD_PUZZLE_TEMPLATE, t.Find("MainCanvas"));
         ASSERT_NE(node, nullptr);
         node->GetComponent<PasswordPuzzleController>()->Initialize("PWD_YaoPu", t.Protagonist());
         t.Frames(2);
     }},
    {"DeductionBoard", [](GameScreens& t) { t.OpenBoard(); }},
    {"DeductionBoardUnderTheInformationList",
     [](GameScreens& t) {
         // Must come before the board is opened and its list called up, so that the list has
         // entries to lay out.
         t.OwnEveryInformationItem();
         PuzzleReasoningController* board = t.OpenBoard();
         ASSERT_TRUE(board->viewInfoButton->Click());
         t.Frames(2);
         EXPECT_TRUE(t.Shown("MainCanvas/InfoView/InfoPanel"));
     }},
    {"RevivePanel", [](GameScreens& t) { t.OpenOnMainCanvas(REVIVE_PANEL_TEMPLATE); }},
    {"EndingPanel", [](GameScreens& t) { t.OpenOnMainCanvas(END_PANEL_TEMPLATE); }},
    {"ToolRepairOffer", [](GameScreens& t) { t.OpenOnMainCanvas(TOOL_REPAIR_PANEL_TEMPLATE); }},
};
// Taken from the table, so the range of indices, 0 up to but not including this count, grows with
// it.
constexpr int kGameScreenCount = static_cast<int>(std::size(kGameScreens));

// The bar is the ground the gear stands on; its buttons are not.
const std::vector<std::string> kBar{"MainCanvas/BottomMenu/Bar"};

TEST_P(GameScreens, TheGearMeetsNothing) {
    const GameScreen& screen = kGameScreens[std::get<1>(GetParam())];
    screen.open(*this);
    // A failed ASSERT in a helper or a screen function leaves only that function. This check ends
    // the test itself, so that a screen that never opened is not measured.
    if (HasFatalFailure()) return;
    ExpectTheGearInTheClear(kBar);
}

// Every button a player can tap on the screen is a finger big: 88 units of the 1080-high
// canvas, 44 pixels in a 960×540 window.  Backdrops and whole-screen layers are no
// targets to aim at; a list cell counts as a button too.
std::vector<std::string> ButtonsSmallerThanAFinger() {
    std::vector<std::string> small;
    const Vec2 screen = Screen::Size();
    std::vector<Canvas*> roots;
    Canvas::CollectRoots(roots);
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!node->ActiveInHierarchy()) return;
        // Looks for Button alone, unlike Clickable, and passes over disabled and non-interactable
        // ones, which are no targets at that moment.
        const auto* button = node->GetComponent<Button>();
        const auto* rect = node->GetComponent<RectTransform>();
        if (button && rect && button->IsActiveAndEnabled() && button->IsInteractable()) {
            const std::optional<Rect> shown = ScreenRect(rect);
            const bool backdrop =
                shown && shown->width >= screen.x - 1 && shown->height >= screen.y - 1;
            // The size comes from the full rectangle, while the clipped one only tells whether the
            // button is in view. A list cell half scrolled out is therefore not called small.
            const Rect box = rect->CanvasRect();
            // Half a unit is allowed for rounding: 87.5 passes, 87 does not. Either side being
            // short is enough, so an 80 by 100 button is reported with 80x100 after its path.
            if (shown && !backdrop && (box.width < kFinger - 0.5f || box.height < kFinger - 0.5f))
                small.push_back(PathOf(node) + " " + std::to_string(static_cast<int>(box.width)) +
                                "x" + std::to_string(static_cast<int>(box.height)));
        }
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            walk(node->Child(i));
    };
    // All root canvases are walked, including those above the gear's, since a button's size
    // matters wherever it is drawn.
    for (Canvas* canvas : roots)
        walk(canvas->GetNode());
    return small;
}

TEST_P(GameScreens, EveryButtonIsAFingerBig) {
    const GameScreen& screen = kGameScreens[std::get<1>(GetParam())];
    screen.open(*this);
    if (HasFatalFailure()) return;
    for (const std::string& button : ButtonsSmallerThanAFinger())
        ADD_FAILURE() << "smaller than a finger: " << button;
}

// Four shapes times fourteen screens give 56 cases for each of the two tests, with names such as
// 960x540_Diary. Each case builds its own scene, so screens do not affect one another.
INSTANTIATE_TEST_SUITE_P(EveryScreen, GameScreens,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::Range(0, kGameScreenCount)),
                         [](const auto& info) {
                             return ShapeName(std::get<0>(info.param)) + "_" +
                                    kGameScreens[std::get<1>(info.param)].name;
                         });

// The advertisement is drawn over the gear and covers the whole screen with its frame,
// which takes every tap: the gear neither shows nor answers while it plays.
using AdvertisementOverTheGame = testing::BundledGameSceneTest;

TEST_F(AdvertisementOverTheGame, CoversTheGear) {
    // The template has to be registered before Instantiate can find it by its path.
    RegisterSimulatedAdTemplate();
    Node* canvas = ui::CreateCanvas(runtime().PersistentRoot(), "AdCanvas",
                                    SimulatedAdNetwork::SCREEN_SORTING_ORDER);
    Node* ad = Templates::Instantiate(SimulatedAdNetwork::SCREEN_TEMPLATE, canvas);
    ASSERT_NE(ad, nullptr);
    Frames(1);
    Node* gear = Find(GEAR);
    ASSERT_NE(gear, nullptr);
    // The higher sorting order puts the advertisement in front; the checks below add that it is
    // large enough, opaque and takes the taps.
    EXPECT_GT(canvas->GetComponent<Canvas>()->sortingOrder,
              gear->GetComponent<RectTransform>()->RootCanvas()->sortingOrder);
    const Rect frame = ad->GetComponent<RectTransform>()->CanvasRect();
    const Rect under = gear->GetComponent<RectTransform>()->CanvasRect();
    // Both rectangles are upright, so holding two opposite corners means holding the whole gear.
    EXPECT_TRUE(frame.Contains(under.Min()) && frame.Contains(under.Max()));
    auto* image = ad->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->DrawAlpha(), 0.99f);
    EXPECT_TRUE(image->raycastTarget);
}

// ---- The start menu and the loading scene

class OtherScenes : public testing::SilentAudioTest,
                    public ::testing::WithParamInterface<WindowShape> {
protected:
    // Registers all three scenes, then resets static state that would outlive a test: the pending
    // slot, the movie player's commands and the loading target.
    void SetUp() override {
        SilentAudioTest::SetUp();
        Screen::SetSize(GetParam().width, GetParam().height);
        Resources::ClearCache();
        Templates::Clear();
        RegisterStartMenuScene();
        RegisterGameScene();
        RegisterGameLoadingScene();
        SaveManager::PendingNewGameSlot = -1;
        // An empty command list leaves no external player to start. TearDown puts the default list
        // back for later tests in the same process.
        SystemMoviePlayer::SetCommands({});
        LoadingBridge::Clear();
    }
    void TearDown() override {
        SystemMoviePlayer::SetCommands(SystemMoviePlayer::DefaultCommands());
        LoadingBridge::Clear();
        Templates::Clear();
        Resources::ClearCache();
        SilentAudioTest::TearDown();
    }
    void OpenStartMenu() {
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_START_SCENE_NAME));
        // Waits for the video manager to exist and report MinimalReady. The sleep lets real time
        // pass between frames, so the 2000 rounds allow at least two seconds.
        for (int i = 0; i < 2000 && !(VideoFileManager::Instance() &&
                                      VideoFileManager::Instance()->MinimalReady);
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(2);
    }
};

TEST_P(OtherScenes, TheGearMeetsNothingOnTheStartMenuOrTheLoadingScene) {
    OpenStartMenu();
    {
        SCOPED_TRACE("the start menu");
        // No grounds are given, as the bar belongs to the game scene. Full-screen backdrops are
        // still let off.
        ExpectTheGearInTheClear({});
    }
    // On its way back to the start menu, as an ending's 回到首页 goes.
    LoadingBridge::TargetScene = GAME_START_SCENE_NAME;
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(GAME_LOADING_SCENE_NAME));
    Frames(2);
    ASSERT_NE(Find("LoadingCanvas"), nullptr);
    {
        SCOPED_TRACE("the loading scene");
        ExpectTheGearInTheClear({});
    }
}

// The start menu's buttons and those of the panels it opens are a finger big too.
TEST_P(OtherScenes, EveryButtonOfTheStartMenuIsAFingerBig) {
    // A null opener stands for the menu itself. Otherwise it is the path of the button that brings
    // the panel up, which for the settings is the gear.
    struct Panel {
        const char* name;
        const char* opener;
    };
    for (const Panel panel :
         {Panel{"the menu", nullptr}, Panel{"the modes", "MainCanvas/StartMenu/Buttons/MainButton"},
          Panel{"the endings", "MainCanvas/StartMenu/EndingGalleryButton"},
          Panel{"the settings", GEAR}}) {
        SCOPED_TRACE(panel.name);
        // Loads the menu anew for each panel, so that one opened in an earlier round does not
        // cover the next opener or add its buttons.
        OpenStartMenu();
        if (panel.opener) {
            ASSERT_TRUE(Click(panel.opener));
            // Gives the panel time to finish opening before its buttons are measured.
            Frames(30);
        }
        for (const std::string& button : ButtonsSmallerThanAFinger())
            ADD_FAILURE() << "smaller than a finger: " << button;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, OtherScenes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace lantern
