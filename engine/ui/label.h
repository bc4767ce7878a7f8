#pragma once
// Label: a rich-text label (see rich_text.h for the tags).  Text is laid out in its
// rect: explicit line feeds break lines, long lines wrap, lines are aligned.  The laid-
// out characters exclude tags and include white space and line feeds; only the first
// maxVisibleCharacters of them are shown (0 hides all, INT_MAX shows all), so a
// typewriter reveals a page by raising the limit without laying it out again.
//
//   label->SetText("<b><color=#844121>证据</color></b>在门后");
//   label->ForceLayout();
//   int total = label->CharacterCount();   // 5
//   label->maxVisibleCharacters = 2;       // shows 证据
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace lantern {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// One laid-out character; position is the top-left corner of its glyph cell (one line
// height of its own size tall) relative to the top-left corner of the label's rect.
struct LaidOutChar {
    RichChar style;
    Vec2 position;
    float advance = 0;
    int line = 0;
};

class Label : public Graphic {
public:
    Label();

    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;
    float lineSpacing = 0;  // extra space between lines, in ems
    // Above 0, a label that does not wrap and whose text is wider than its rect is laid
    // out at a smaller size, never below this one (a name of five characters in a cell
    // made for four).
    float minFontSize = 0;
    int maxVisibleCharacters = INT_MAX;

    void SetText(std::string text);
    const std::string& text() const { return text_; }

    // Lays the text out now if anything it depends on changed.  CharacterCount and
    // Characters do this by themselves; the call exists so code can say when.
    void ForceLayout() const;
    int CharacterCount() const;
    // How many characters are drawn: the visible limit clamped to [0, count].
    int VisibleCount() const;
    // The shown characters as plain UTF-8 (tags gone).
    std::string VisibleText() const;
    bool ShowsText(std::string_view text) const;

    const std::vector<LaidOutChar>& Characters() const;
    int LineCount() const;
    // The characters [first, end) of the lines that reach into [top, bottom] (label
    // space: y down from the rect's top), found by halving, so a renderer draws only the
    // lines it can see however long the text.
    std::pair<int, int> CharactersOnLinesBetween(float top, float bottom) const;
    // Width and height the laid-out text takes.
    Vec2 TextSize() const;
    // Changes whenever the layout is redone, so a renderer can keep its own cache.
    uint64_t LayoutVersion() const { return layoutVersion_; }

private:
    struct LayoutInputs {
        float fontSize = -1, width = -1, height = -1, lineSpacing = 0;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool wordWrap = true;
        float minFontSize = 0;
        unsigned metricsVersion = 0;
        friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
    };
    LayoutInputs CurrentInputs() const;
    void Layout(const LayoutInputs& inputs) const;

    std::string text_;
    mutable bool textChanged_ = true;
    mutable LayoutInputs laidOutWith_;
    mutable std::vector<RichChar> parsed_;
    mutable std::vector<LaidOutChar> chars_;
    mutable std::vector<float> lineWidths_;
    mutable std::vector<float> lineTops_;
    mutable std::vector<float> lineSizes_;    // largest font size on each line
    mutable std::vector<int> lineStarts_;     // first character of each line
    mutable std::vector<float> lineBottoms_;  // label space, after alignment
    mutable float alignedTop_ = 0;            // where lineTops_ start in label space
    mutable Vec2 textSize_;
    mutable uint64_t layoutVersion_ = 0;
};

}  // namespace lantern
