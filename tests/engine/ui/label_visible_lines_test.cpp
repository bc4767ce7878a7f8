// A label of megabytes is laid out once per change and tells the renderer which of its
// characters lie on the lines in view, without a walk over all of them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

class LabelVisibleLines : public testing::HeadlessTest {
protected:
    Label* MakeLabel(std::string text) {
        Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        Label* label = ui::CreateLabel(canvas, "Text", std::move(text), 30);
        RectTransform::Ensure(label->GetNode())->Place({0, 0}, {0, 0}, {900, 600});
        return label;
    }
};

TEST_F(LabelVisibleLines, LinesInViewMapToTheirCharacters) {
    // Ten lines of "0123456789\n": line k holds characters [11k, 11k + 11).
    std::string text;
    for (int k = 0; k < 10; ++k)
        text += "0123456789\n";
    Label* label = MakeLabel(text);
    float lineHeight = label->TextSize().y / label->LineCount();
    struct Case {
        float top, bottom;
        int firstLine, endLine;  // with a margin of one font size (30) on each side
    };
    const Case cases[] = {
        {-1000, -500, 0, 0},                           // above the text: nothing
        {-1000, 100000, 0, 11},                        // all of it, the empty last line too
        {4.5f * lineHeight, 5.5f * lineHeight, 3, 7},  // the middle, with the margin
        {100 * lineHeight, 200 * lineHeight, 11, 11},  // below: nothing
    };
    for (const Case& c : cases) {
        auto [first, end] = label->CharactersOnLinesBetween(c.top, c.bottom);
        EXPECT_EQ(first, std::min(11 * c.firstLine, label->CharacterCount())) << c.top;
        EXPECT_EQ(end, std::min(11 * c.endLine, label->CharacterCount())) << c.top;
    }
}

TEST_F(LabelVisibleLines, MegabytesOfTextAreLaidOutOnceAndLookedUpQuickly) {
    std::string line = "放灯夜次日的晚报，头版角落登着一条短讯。\n";
    std::string text;
    while (text.size() < 5'000'000)
        text += line;
    Label* label = MakeLabel(text);
    label->ForceLayout();
    uint64_t version = label->LayoutVersion();
    Frames(30);
    label->SetText(text);  // the same text again is no change
    Frames(1);
    EXPECT_EQ(label->LayoutVersion(), version);

    auto start = std::chrono::steady_clock::now();
    int seen = 0;
    for (int i = 0; i < 1000; ++i) {
        auto [first, end] = label->CharactersOnLinesBetween(i * 40.0f, i * 40.0f + 600);
        seen += end - first;
    }
    // A walk over every character would take seconds for a thousand look-ups.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen / 1000, 2000);  // a screenful of lines, not the whole text
}

}  // namespace
}  // namespace lantern
