/*
 * Drives two components that fit the interface to the screen size, on a headless canvas. The
 * layout tests add an AdaptiveUILayout, change Screen's size and run a frame, in which the layout
 * applies the entry for that size or puts back the values it remembered. The override builders
 * produce entries that address elements by path, so the small tree built in SetUp is what those
 * paths resolve against. UIAdapter takes another route: it switches the scaler to constant pixel
 * size and drives the scale factor itself. The order matters: lists are filled before the first
 * frame, and results are read after a frame or an explicit call.
 */
#include "game/services/adaptive_ui_layout.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/ui_factory.h"
#include "game/services/ui_adapter.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using Mode = CanvasScaler::ScaleMode;

// A UI root with a scaler at its defaults (reference 1920×1080, match 0) and two
// elements, "Top/Title" and "Menu", plus a plain node "Plain" without a rect.
class AdaptiveLayoutTest : public testing::HeadlessTest {
protected:
    // The positions are non-zero and differ from each other, so a restore to the remembered values
    // can be told from a reset to zero or a mix-up of the two elements.
    void SetUp() override {
        HeadlessTest::SetUp();
        root = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        scaler = root->GetComponent<CanvasScaler>();
        title = RectTransform::Ensure(ui::CreateRect(ui::CreateRect(root, "Top"), "Title"));
        title->anchoredPosition = {10, 20};
        menu = RectTransform::Ensure(ui::CreateRect(root, "Menu"));
        menu->anchoredPosition = {-5, -5};
        root->AddChild("Plain");
    }
    // The lists are filled after AddComponent returns, so the layout can use them no earlier than
    // its first frame. Callers set the screen size and then run that frame.
    AdaptiveUILayout* AddLayout(std::vector<ResolutionEntry> entries,
                                std::vector<ResolutionPreset> presets = {}) {
        auto* layout = root->AddComponent<AdaptiveUILayout>();
        layout->resolutionEntries = std::move(entries);
        layout->presets = std::move(presets);
        return layout;
    }
    // Raises just the position flag and leaves target unset, so the override is resolved by its
    // path and the element's scale must stay as it is.
    static UIElementOverride Move(std::string path, Vec2 to) {
        UIElementOverride o;
        o.targetPath = std::move(path);
        o.overrideAnchoredPosition = true;
        o.anchoredPosition = to;
        return o;
    }
    static UIElementOverride Scale(std::string path, Vec3 to) {
        UIElementOverride o;
        o.targetPath = std::move(path);
        o.overrideScale = true;
        o.scale = to;
        return o;
    }
    // The reference and match are filled in even when scalerToo is false. An entry can thus carry
    // 1280×720 that must be ignored, which AnEntryChangesOnlyWhatItNames relies on.
    static ResolutionEntry Entry(int w, int h, std::vector<UIElementOverride> overrides = {},
                                 bool scalerToo = false, Vec2 reference = {1280, 720},
                                 float match = 1) {
        ResolutionEntry e;
        e.width = w;
        e.height = h;
        e.overrideCanvasScaler = scalerToo;
        e.referenceResolution = reference;
        e.matchWidthOrHeight = match;
        e.elementOverrides = std::move(overrides);
        return e;
    }
    // Compares with the literal values from SetUp rather than a saved copy, so a change to the
    // positions there must be repeated here.
    void ExpectDefaults() {
        EXPECT_EQ(scaler->uiScaleMode, Mode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->referenceResolution, Vec2(1920, 1080));
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0);
        EXPECT_EQ(title->anchoredPosition, Vec2(10, 20));
        EXPECT_EQ(title->GetNode()->localScale, Vec3(1, 1, 1));
        EXPECT_EQ(menu->anchoredPosition, Vec2(-5, -5));
    }

    // Borrowed pointers into the scene tree, set again in SetUp for each test; the nodes own the
    // components.
    Node* root = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* title = nullptr;
    RectTransform* menu = nullptr;
};

TEST_F(AdaptiveLayoutTest, ListedSizeAppliesItsEntryAndAnUnlistedOneRestoresTheDefaults) {
    AddLayout(
        {Entry(1280, 720, {Move("Top/Title", {1, 2}), Scale("Menu", {0.8f, 0.8f, 1})}, true)});
    // The size is set before the layout's first frame, so this covers the start-up pass, while the
    // later change to 1920×1080 covers a resize during the run.
    Screen::SetSize(1280, 720);
    Frames(1);
    EXPECT_EQ(scaler->uiScaleMode, Mode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, Vec2(1280, 720));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_EQ(title->anchoredPosition, Vec2(1, 2));
    EXPECT_EQ(menu->GetNode()->localScale, Vec3(0.8f, 0.8f, 1));
    EXPECT_EQ(menu->anchoredPosition, Vec2(-5, -5));  // not overridden

    scaler->uiScaleMode = Mode::ConstantPixelSize;  // even a mode changed since goes back
    Screen::SetSize(1920, 1080);
    Frames(1);  // the size change is noticed by itself
    ExpectDefaults();
}

TEST_F(AdaptiveLayoutTest, AnEntryChangesOnlyWhatItNames) {
    // A scale other than (1, 1, 1), set before the layout starts, would reveal an entry that
    // writes the scale although only the position is flagged.
    title->GetNode()->localScale = {2, 2, 1};
    AddLayout({Entry(1280, 720, {Move("Top/Title", {1, 2})}, /*scalerToo=*/false)});
    Screen::SetSize(1280, 720);
    Frames(1);
    EXPECT_EQ(scaler->referenceResolution, Vec2(1920, 1080));
    EXPECT_EQ(title->GetNode()->localScale, Vec3(2, 2, 1));
    EXPECT_EQ(title->anchoredPosition, Vec2(1, 2));
}

TEST_F(AdaptiveLayoutTest, PresetReplacesTheEntryOnlyWithAValidIndex) {
    ResolutionPreset preset;
    preset.presetName = "narrow";
    preset.overrideCanvasScaler = true;
    preset.referenceResolution = {1600, 900};
    preset.matchWidthOrHeight = 0.25f;
    preset.elementOverrides = {Move("Menu", {7, 7})};
    struct Case {
        bool usePreset;
        int index;
        bool presetApplies;
    };
    // With one preset, index 0 is the sole valid one: -1 lies below the range and 1 equals the
    // list's size, just past its end. The last case has a good index but the flag off, so the
    // entry's own values count.
    for (Case c : {Case{true, 0, true}, Case{true, -1, false}, Case{true, 1, false},
                   Case{false, 0, false}}) {
        SCOPED_TRACE("usePreset " + std::to_string(c.usePreset) + " index " +
                     std::to_string(c.index));
        // The entry moves the title and the preset moves the menu. Checking both shows a
        // replacement and not a merge: with the preset in force the title stays at (10, 20),
        // without it the menu stays at (-5, -5).
        ResolutionEntry entry = Entry(1280, 720, {Move("Top/Title", {3, 3})}, true, {1280, 720}, 1);
        entry.usePreset = c.usePreset;
        entry.presetIndex = c.index;
        auto* layout = AddLayout({entry}, {preset});
        Screen::SetSize(1280, 720);
        Frames(1);
        EXPECT_EQ(scaler->referenceResolution, c.presetApplies ? Vec2(1600, 900) : Vec2(1280, 720));
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.presetApplies ? 0.25f : 1.0f);
        EXPECT_EQ(menu->anchoredPosition, c.presetApplies ? Vec2(7, 7) : Vec2(-5, -5));
        EXPECT_EQ(title->anchoredPosition, c.presetApplies ? Vec2(10, 20) : Vec2(3, 3));
        // Compares addresses, so GetEffectiveOverrides has to return a reference to the list held
        // in the layout; an equal copy would fail.
        EXPECT_EQ(&layout->GetEffectiveOverrides(layout->resolutionEntries[0]),
                  c.presetApplies ? &layout->presets[0].elementOverrides
                                  : &layout->resolutionEntries[0].elementOverrides);

        // The passes share one root. Going back to the defaults and destroying this layout, with a
        // frame after it, keeps the next pass from starting with moved elements or two layouts at
        // work.
        Screen::SetSize(1920, 1080);
        Frames(1);
        ExpectDefaults();
        layout->Destroy();
        Frames(1);
    }
}

// The second entry also moves the title, so the title staying at (10, 20) shows that duplicates
// are not merged. At 800×600 the menu then goes straight from one entry's (1, 1) to another's (3,
// 3).
TEST_F(AdaptiveLayoutTest, OfTwoEntriesForTheSameSizeOnlyTheFirstIsApplied) {
    auto* layout = AddLayout({Entry(1280, 720, {Move("Menu", {1, 1})}),
                              Entry(1280, 720, {Move("Menu", {2, 2}), Move("Top/Title", {2, 2})}),
                              Entry(800, 600, {Move("Menu", {3, 3})})});
    Screen::SetSize(1280, 720);
    Frames(1);
    EXPECT_EQ(menu->anchoredPosition, Vec2(1, 1));
    EXPECT_EQ(title->anchoredPosition, Vec2(10, 20));
    Screen::SetSize(800, 600);
    Frames(1);
    EXPECT_EQ(menu->anchoredPosition, Vec2(3, 3));
    // Every entry's elements were remembered, the second's too.
    title->anchoredPosition = {99, 99};
    // The screen is still 800×600, a listed size, so the explicit call restores without any
    // resize. The title is named only in the entry that was passed over, yet it returns from (99,
    // 99) to (10, 20).
    layout->RestoreAllDefaults();
    ExpectDefaults();
}

TEST_F(AdaptiveLayoutTest, TargetsResolveByReferenceThenByPath) {
    // No entries are needed, because resolving works on the override passed in and the tree alone.
    auto* layout = AddLayout({});
    Frames(1);
    UIElementOverride byRef;
    byRef.target = menu;
    byRef.targetPath = "Top/Title";  // a set target wins over the path
    EXPECT_EQ(layout->GetResolvedTarget(byRef), menu);
    EXPECT_EQ(layout->GetResolvedTarget(Move("Top/Title", {})), title);
    EXPECT_EQ(layout->GetResolvedTarget(Move("", {})), nullptr);
    EXPECT_EQ(layout->GetResolvedTarget(Move("Plain", {})), nullptr);  // found, not a UI element
    // Placed before the missing path on purpose: an empty path and a node without a rect give null
    // quietly, and only a path that leads nowhere is logged.
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
    EXPECT_EQ(layout->GetResolvedTarget(Move("Top/Nowhere", {})), nullptr);
    EXPECT_TRUE(Logged("AdaptiveUILayout: 未找到路径 'Top/Nowhere' 下的物体，已跳过"));
}

TEST_F(AdaptiveLayoutTest, PanelMadeLaterGetsItsOverrideOnRequestButIsNotRestored) {
    auto* layout = AddLayout(
        {Entry(1280, 720, {Move("Menu", {1, 1})}), Entry(1280, 720, {Move("Other", {5, 5})}),
         Entry(800, 600,
               {Scale("SettingsPanelInstance", {0.5f, 0.5f, 1}),
                Move("SettingsPanelInstance", {40, 50}), Move("Menu", {2, 2})})});
    UIElementOverride withTarget = Move("SettingsPanelInstance", {-1, -1});
    withTarget.target = title;  // has a target: not the dynamic one
    // Goes in front of the two path-only overrides, so a search by path alone would meet it first.
    // The start-up pass still applies it, moving the title to (-1, -1).
    layout->resolutionEntries[2].elementOverrides.insert(
        layout->resolutionEntries[2].elementOverrides.begin(), withTarget);
    // The panel does not exist yet in this frame, so its two overrides miss and are logged, while
    // the rest of the entry still applies.
    Screen::SetSize(800, 600);
    Frames(1);
    EXPECT_TRUE(Logged("AdaptiveUILayout: 未找到路径 'SettingsPanelInstance' 下的物体，已跳过"));

    auto* panel = RectTransform::Ensure(ui::CreateRect(root, "SettingsPanelInstance"));
    // An empty name must match nothing, so the new panel keeps its position.
    layout->ApplyToDynamicTarget("");
    EXPECT_EQ(panel->anchoredPosition, Vec2(0, 0));
    layout->ApplyToDynamicTarget("SettingsPanelInstance");
    // The first override without a target that names it: only the scale.
    EXPECT_EQ(panel->GetNode()->localScale, Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(panel->anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(title->anchoredPosition, Vec2(-1, -1));  // from the start-up pass

    // Defaults were recorded before the panel existed, so there is nothing to put back for it. The
    // title, present from the start, returns from (-1, -1) to (10, 20).
    Screen::SetSize(1920, 1080);
    Frames(1);
    EXPECT_EQ(panel->GetNode()->localScale, Vec3(0.5f, 0.5f, 1));  // never remembered
    EXPECT_EQ(title->anchoredPosition, Vec2(10, 20));

    // Only the first entry of the size is consulted, and a miss is silent.
    std::size_t lines = Logs().size();
    Screen::SetSize(1280, 720);
    // Listed only in the second 1280×720 entry, with (5, 5); a lookup that went through every
    // entry of this size would move it there.
    auto* other = RectTransform::Ensure(ui::CreateRect(root, "Other"));
    layout->ApplyToDynamicTarget("Other");
    EXPECT_EQ(other->anchoredPosition, Vec2(0, 0));
    layout->ApplyToDynamicTarget("NotListed");
    EXPECT_EQ(Logs().size(), lines);
}

TEST_F(AdaptiveLayoutTest, UIAdapterScalesDownToFitAndNeverUp) {
    auto* adapter = root->AddComponent<UIAdapter>();
    // Checked before any frame: adding the component is enough to switch the scaler's mode.
    EXPECT_EQ(scaler->uiScaleMode, Mode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 1);
    struct Case {
        int width, height;
        float factor;
    };
    // The factor is the smallest of width / 1920, height / 1080 and 1. For 1080×1920 the ratios
    // are 0.5625 and about 1.78, giving 0.5625; for 2560×1440 both are about 1.33, so the cap
    // gives 1.
    const Case cases[] = {
        {1920, 1080, 1.0f},
        {1280, 720, 1280.0f / 1920.0f},  // both ratios 0.6667
        {2560, 1440, 1.0f},
        {3840, 1080, 1.0f},
        {960, 1080, 0.5f},
        {1920, 540, 0.5f},  // the smaller ratio decides
        {1080, 1920, 1080.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Frames(1);
        EXPECT_FLOAT_EQ(scaler->scaleFactor, c.factor) << c.width << "×" << c.height;
    }
    EXPECT_NEAR(cases[1].factor, 0.6667f, 1e-4f);
    // Against a 640×360 reference both ratios are 2, capped to 1. The last table case left 0.5625,
    // so the 1 comes from this recalculation with the changed reference.
    Screen::SetSize(1280, 720);
    adapter->referenceWidth = 640;
    adapter->referenceHeight = 360;
    adapter->UpdateScale();
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 1);
}

TEST_F(AdaptiveLayoutTest, UIAdapterWithoutAScalerDoesNothing) {
    // Hangs directly under the scene root, outside MainCanvas, so neither the node nor the
    // fixture's canvas above it offers a scaler. The resize and two frames give the adapter
    // occasion to miss it.
    Node* bare = ui::CreateRect(SceneRoot(), "Bare");
    bare->AddComponent<UIAdapter>();
    Screen::SetSize(1280, 720);
    Frames(2);
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
}

}  // namespace
}  // namespace lantern
