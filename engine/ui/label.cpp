#include "engine/ui/label.h"

#include <algorithm>
#include <limits>

#include "engine/text/line_break_rules.h"
#include "engine/text/utf.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

namespace {

// A new line takes at most this many characters from the one before it to keep the
// line-break rules (a closing mark off its start, an opening mark off the other's end,
// "——" whole, a Latin word whole); a word too long for that may be cut, and when even
// the marks cannot be kept (a row of marks is no prose) the text is cut where it falls.
constexpr int MAX_CARRIED = 3;

// How many of the last characters of the line that starts at `lineStart` go down with
// `next`, the character that no longer fits.  The line always keeps one.
int CharactersToCarry(const std::vector<LaidOutChar>& chars, int lineStart, char32_t next) {
    const int onLine = static_cast<int>(chars.size()) - lineStart;
    auto fromEnd = [&](int k) {
        return chars[chars.size() - 1 - static_cast<size_t>(k)].style.codepoint;
    };
    for (auto canBreak : {CanBreakBetween, CanBreakBetweenIgnoringWords}) {
        for (int k = 0; k <= MAX_CARRIED && k < onLine; ++k) {
            const char32_t first = k == 0 ? next : fromEnd(k - 1);
            if (canBreak(fromEnd(k), first)) return k;
        }
    }
    return 0;
}

}  // namespace

Label::Label() {
    // Text rarely wants the pointer; the panel or button behind it takes the click.
    raycastTarget = false;
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    textChanged_ = true;
}

Label::LayoutInputs Label::CurrentInputs() const {
    LayoutInputs in;
    in.fontSize = fontSize;
    if (RectTransform* rect = Rect()) {
        Vec2 size = rect->Size();
        in.width = size.x;
        in.height = size.y;
    }
    in.lineSpacing = lineSpacing;
    in.alignment = alignment;
    in.wordWrap = wordWrap;
    in.minFontSize = minFontSize;
    in.metricsVersion = FontMetricsVersion();
    return in;
}

void Label::ForceLayout() const {
    LayoutInputs inputs = CurrentInputs();
    if (!textChanged_ && inputs == laidOutWith_) return;
    Layout(inputs);
    laidOutWith_ = inputs;
    textChanged_ = false;
    ++layoutVersion_;
}

void Label::Layout(const LayoutInputs& in) const {
    const FontMetrics& metrics = ActiveFontMetrics();
    ParseRichText(text_, in.fontSize, parsed_);
    chars_.clear();
    lineWidths_.clear();
    lineSizes_.clear();
    lineTops_.clear();
    lineStarts_.assign(1, 0);
    lineBottoms_.clear();

    // Pass 1: break into lines and place characters along each line.
    bool wraps = in.wordWrap && in.width > 0;
    float maxWidth = wraps ? in.width : std::numeric_limits<float>::infinity();
    int line = 0;
    float penX = 0, lineSize = 0;
    auto endLine = [&] {
        lineWidths_.push_back(penX);
        lineSizes_.push_back(lineSize > 0 ? lineSize : in.fontSize);
        ++line;
        lineStarts_.push_back(static_cast<int>(chars_.size()));
        penX = 0;
        lineSize = 0;
    };
    for (const RichChar& rc : parsed_) {
        LaidOutChar c{rc, {}, 0, line};
        if (rc.codepoint == U'\n') {
            c.position.x = penX;
            // A line feed draws nothing: it sizes only a line of its own, so a line set
            // small ("<size=35>获得信息</size>\n") stays as small as its words.
            if (lineSize == 0) lineSize = rc.size;
            chars_.push_back(c);
            endLine();
            continue;
        }
        float advance = metrics.Advance(rc.codepoint, rc.size, rc.bold);
        // A space may hang past the edge; anything else that does not fit moves down,
        // taking along what may not be left at the end of the line.
        if (penX > 0 && penX + advance > maxWidth + 0.01f && rc.codepoint != U' ') {
            const int carried = CharactersToCarry(chars_, lineStarts_.back(), rc.codepoint);
            std::vector<LaidOutChar> moved(chars_.end() - carried, chars_.end());
            chars_.resize(chars_.size() - carried);
            if (carried > 0) {
                penX = 0;
                lineSize = 0;
                for (size_t i = static_cast<size_t>(lineStarts_.back()); i < chars_.size(); ++i) {
                    penX += chars_[i].advance;
                    lineSize = std::max(lineSize, chars_[i].style.size);
                }
            }
            endLine();
            for (LaidOutChar& m : moved) {
                m.line = line;
                m.position.x = penX;
                penX += m.advance;
                lineSize = std::max(lineSize, m.style.size);
                chars_.push_back(m);
            }
        }
        c.line = line;
        c.position.x = penX;
        c.advance = advance;
        penX += advance;
        lineSize = std::max(lineSize, rc.size);
        chars_.push_back(c);
    }
    endLine();

    // A one-line caption wider than its rect is laid out again smaller, down to its
    // floor, rather than running over the rect's edges.
    if (!wraps && in.minFontSize > 0 && in.width > 0 && in.fontSize > in.minFontSize) {
        const float widest = *std::max_element(lineWidths_.begin(), lineWidths_.end());
        if (widest > in.width + 0.01f) {
            LayoutInputs smaller = in;
            smaller.fontSize = std::max(in.minFontSize, in.fontSize * in.width / widest);
            smaller.minFontSize = 0;
            Layout(smaller);
            return;
        }
    }

    // Pass 2: stack the lines and align them in the rect.
    float total = 0;
    for (float size : lineSizes_) {
        lineTops_.push_back(total);
        total += metrics.LineHeight(size) + in.lineSpacing * in.fontSize;
    }
    if (!lineSizes_.empty()) total -= in.lineSpacing * in.fontSize;
    int column = static_cast<int>(in.alignment) % 3;
    int row = static_cast<int>(in.alignment) / 3;
    float height = in.height > 0 ? in.height : total;
    float width = in.width > 0 ? in.width : 0;
    float top = row == 0 ? 0 : row == 1 ? (height - total) * 0.5f : height - total;
    float widest = 0;
    for (float w : lineWidths_)
        widest = std::max(widest, w);
    alignedTop_ = top;
    for (std::size_t l = 0; l < lineSizes_.size(); ++l)
        lineBottoms_.push_back(top + lineTops_[l] + metrics.LineHeight(lineSizes_[l]));
    lineStarts_.back() = static_cast<int>(chars_.size());
    for (LaidOutChar& c : chars_) {
        float lineWidth = lineWidths_[c.line];
        float span = width > 0 ? width : widest;
        float left = column == 0 ? 0 : column == 1 ? (span - lineWidth) * 0.5f : span - lineWidth;
        float lineMax = lineSizes_[c.line];
        float baseline = top + lineTops_[c.line] + metrics.Ascent(lineMax);
        c.position = {left + c.position.x, baseline - metrics.Ascent(c.style.size)};
    }
    textSize_ = {widest, total};
}

int Label::CharacterCount() const {
    ForceLayout();
    return static_cast<int>(chars_.size());
}

int Label::VisibleCount() const {
    return std::clamp(maxVisibleCharacters, 0, CharacterCount());
}

std::string Label::VisibleText() const {
    std::string out;
    int count = VisibleCount();
    for (int i = 0; i < count; ++i)
        AppendUtf8(out, chars_[i].style.codepoint);
    return out;
}

bool Label::ShowsText(std::string_view text) const {
    return VisibleText().find(text) != std::string::npos;
}

const std::vector<LaidOutChar>& Label::Characters() const {
    ForceLayout();
    return chars_;
}

int Label::LineCount() const {
    ForceLayout();
    return static_cast<int>(lineWidths_.size());
}

std::pair<int, int> Label::CharactersOnLinesBetween(float top, float bottom) const {
    ForceLayout();
    // A glyph may reach a little past its cell (accents, a taller run on the line).
    float margin = fontSize;
    auto firstLine = std::lower_bound(lineBottoms_.begin(), lineBottoms_.end(), top - margin);
    int first = static_cast<int>(firstLine - lineBottoms_.begin());
    auto lastLine =
        std::upper_bound(lineTops_.begin(), lineTops_.end(), bottom + margin - alignedTop_);
    int last = std::max(first, static_cast<int>(lastLine - lineTops_.begin()));
    return {lineStarts_[first], lineStarts_[last]};
}

Vec2 Label::TextSize() const {
    ForceLayout();
    return textSize_;
}

}  // namespace lantern
