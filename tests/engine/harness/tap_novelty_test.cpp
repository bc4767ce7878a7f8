// TapNovelty: what unattended play finds fresh on a screen and how a tap wears it.
#include "engine/harness/tap_novelty.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

class TapNoveltyKeyTest : public HeadlessTest {};

// A candidate is its path and what its labels say, numbers aside; a label that is
// hidden says nothing.
TEST_F(TapNoveltyKeyTest, AKeyIsThePathAndTheLabelsWithoutTheirNumbers) {
    Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
    Button* option = ui::CreateButton(canvas, "Option", "推开门");
    Label* label = option->GetNode()->GetComponentInChildren<Label>();
    ASSERT_NE(label, nullptr);
    const std::string first = TapNovelty::KeyOf(*option->GetNode());
    EXPECT_EQ(first.rfind("Canvas/Option\n", 0), 0u) << first;
    EXPECT_NE(first.find("推开门"), std::string::npos);

    struct Case {
        const char* name;
        const char* text;
        bool sameAsFirst;
    };
    const Case cases[] = {
        {"the same words", "推开门", true},
        {"other words", "离开", false},
        {"a clock on a save slot", "存档 12:05", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetText(c.text);
        EXPECT_EQ(TapNovelty::KeyOf(*option->GetNode()) == first, c.sameAsFirst);
    }
    label->SetText("存档 12:05 第3页");
    const std::string clock = TapNovelty::KeyOf(*option->GetNode());
    label->SetText("存档 9:41 第12页");
    EXPECT_EQ(TapNovelty::KeyOf(*option->GetNode()), clock);
    EXPECT_EQ(TapNovelty::Excerpt(clock, 5), "存档 #:");

    label->GetNode()->SetActive(false);
    EXPECT_EQ(TapNovelty::KeyOf(*option->GetNode()), "Canvas/Option");
    EXPECT_EQ(TapNovelty::Excerpt("Canvas/Option", 5), "");
}

// Each tap wears a candidate: the one tapped over and over is drawn less and less, a
// fresh one more; the same draws give the same picks.
TEST(TapNoveltyTest, AWornCandidateIsDrawnLessThanAFreshOne) {
    TapNovelty novelty;
    const std::vector<std::string> keys = {"gear", "option"};
    for (int i = 0; i < 4; ++i)
        novelty.NoteInput(1, "gear");
    EXPECT_EQ(novelty.Taps("gear"), 4);
    EXPECT_DOUBLE_EQ(novelty.Weight("option"), 1.0);
    EXPECT_LT(novelty.Weight("gear"), 0.1);
    EXPECT_TRUE(novelty.AnyFresh(keys));
    EXPECT_FALSE(novelty.AnyFresh({"gear"}));

    auto draw = [&](uint64_t seed) {
        std::mt19937_64 generator(seed);
        std::vector<std::size_t> picks;
        for (int i = 0; i < 400; ++i)
            picks.push_back(
                novelty.Pick(keys, std::uniform_real_distribution<double>(0, 1)(generator)));
        return picks;
    };
    const std::vector<std::size_t> picks = draw(7);
    const long gear = std::count(picks.begin(), picks.end(), 0u);
    EXPECT_GT(gear, 0);
    EXPECT_LT(gear, 40);  // a weight of 1/25 against 1: about 15 of 400
    EXPECT_EQ(draw(7), picks);

    // The edges of the unit draw stay inside the list.
    EXPECT_EQ(novelty.Pick(keys, 0.0), 0u);
    EXPECT_EQ(novelty.Pick(keys, 0.999999999), 1u);
    EXPECT_EQ(novelty.Pick({"only"}, 0.5), 0u);
}

// A tap whose screen comes back within a few inputs (a panel opened and closed again)
// wears its candidate twice; a tap that changed nothing, or a return that came late,
// only once.
TEST(TapNoveltyTest, ARoundTripWearsTheTapTwice) {
    struct Case {
        const char* name;
        std::vector<uint64_t> screensAfter;  // the screens of the inputs after the tap
        int taps;
    };
    const Case cases[] = {
        {"opened and closed", {2, 1}, 2},    {"through two panels", {2, 3, 1}, 2},
        {"nothing changed", {1, 1, 1}, 1},   {"back too late", {2, 3, 4, 1}, 1},
        {"went on elsewhere", {2, 3, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapNovelty novelty;
        novelty.NoteInput(1, "gear");
        for (uint64_t screen : c.screensAfter)
            novelty.NoteInput(screen, {});
        EXPECT_EQ(novelty.Taps("gear"), c.taps);
    }
}

}  // namespace
}  // namespace lantern
