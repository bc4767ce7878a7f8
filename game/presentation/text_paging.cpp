#include "game/presentation/text_paging.h"

#include <algorithm>

#include "engine/text/line_break_rules.h"
#include "engine/text/utf.h"
#include "game/presentation/continue_text.h"

namespace lantern {
namespace {

// A line gives at most this many of its last characters to the next one to keep the
// line-break rules, as a wrapped label does.
constexpr std::ptrdiff_t MAX_CARRIED = 3;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// HasUnclosedTag over a range that only grows at its end: the state of the scan is kept,
// so asking again after the end moved on reads only the new code units.  Without it a
// line with many tags after a stray "<" rescans from its start at every tag, which makes
// a long description take seconds.
class UnclosedTagScan {
public:
    UnclosedTagScan(std::u16string_view text, std::ptrdiff_t start) : text_(text), next_(start) {}

    // HasUnclosedTag(text, start, end); `end` never goes back between calls.
    bool UpTo(std::ptrdiff_t end) {
        const auto last =
            std::min<std::ptrdiff_t>(end, static_cast<std::ptrdiff_t>(text_.size()) - 1);
        for (; !doubleOpen_ && next_ <= last; ++next_) {
            const char16_t c = text_[next_];
            if (c == u'<') {
                if (inTag_) doubleOpen_ = true;  // open for good: nothing later changes it
                inTag_ = true;
            } else if (c == u'>') {
                inTag_ = false;
            }
        }
        return doubleOpen_ || inTag_;
    }

private:
    std::u16string_view text_;
    std::ptrdiff_t next_;
    bool inTag_ = false;
    bool doubleOpen_ = false;
};

// The code point whose first code unit is at `at`, and how many code units it takes.
struct CodePointAt {
    char32_t value;
    std::ptrdiff_t units;
};
CodePointAt ReadCodePoint(std::u16string_view text, std::ptrdiff_t at) {
    const char16_t c = text[at];
    if (IsHighSurrogate(c) && at + 1 < static_cast<std::ptrdiff_t>(text.size()) &&
        IsLowSurrogate(text[at + 1])) {
        const char32_t high = c - 0xD800u;
        const char32_t low = text[at + 1] - 0xDC00u;
        return {0x10000u + (high << 10) + low, 2};
    }
    return {c, 1};
}

// The first visible code unit at or after `from`, which lies outside a tag; -1 when
// only tags follow.
std::ptrdiff_t NextVisible(std::u16string_view text, std::ptrdiff_t from) {
    bool inTag = false;
    for (auto i = from; i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        const char16_t c = text[i];
        if (c == u'<') {
            inTag = true;
        } else if (c == u'>') {
            inTag = false;
        } else if (!inTag) {
            return i;
        }
    }
    return -1;
}

// The line-break rules at a line's cut, which falls after a full measure.  A mark that
// may not begin the next line hangs in the margin when it is a single one; otherwise the
// line gives up to MAX_CARRIED of its last characters to the next (a Latin word longer
// than that may be cut, the marks still not).  A carried cut falls right after a visible
// character, so the tags before the next one go down with it: an opening colour stays
// with the word it colours.  When nothing helps (a row of marks is no prose) the cut
// stays where the measure put it.
std::ptrdiff_t CutKeepingLineBreakRules(std::u16string_view text, std::ptrdiff_t segmentStart,
                                        std::ptrdiff_t cut,
                                        const std::vector<std::ptrdiff_t>& characterStarts) {
    const std::ptrdiff_t next = NextVisible(text, cut);
    if (next < 0 || characterStarts.empty()) return cut;
    const char32_t last = ReadCodePoint(text, characterStarts.back()).value;
    const CodePointAt first = ReadCodePoint(text, next);
    if (CanBreakBetween(last, first.value)) return cut;

    if (MayHangInMargin(first.value) && first.units <= MAX_HANGING_UNITS) {
        const std::ptrdiff_t hung = next + first.units;
        const std::ptrdiff_t after = NextVisible(text, hung);
        const bool breakable =
            after < 0 || CanBreakBetween(first.value, ReadCodePoint(text, after).value);
        // A malformed tag between the cut and the mark ("<<") would leave the line open.
        if (breakable && !HasUnclosedTag(text, segmentStart, hung - 1)) return hung;
    }

    const auto count = static_cast<std::ptrdiff_t>(characterStarts.size());
    for (auto canBreak : {CanBreakBetween, CanBreakBetweenIgnoringWords}) {
        if (canBreak(last, first.value)) return cut;
        for (std::ptrdiff_t carried = 1; carried <= MAX_CARRIED && carried < count; ++carried) {
            const std::ptrdiff_t endsLine = characterStarts[count - 1 - carried];
            const CodePointAt end = ReadCodePoint(text, endsLine);
            const char32_t begins = ReadCodePoint(text, characterStarts[count - carried]).value;
            if (canBreak(end.value, begins)) return endsLine + end.units;
        }
    }
    return cut;
}

// The end of the page that starts at `begin`, among the lines before `last`: as many
// lines as are as tall as `perPage` lines of text; earlier when the next page would begin
// with an outcome line, so that the last line of text goes over with the outcome lines
// after it.  A page keeps at least one line.
size_t PageEnd(const std::vector<std::string>& lines, size_t begin, size_t last, size_t perPage) {
    const size_t room = perPage * DESCRIPTION_FONT_SIZE;
    size_t used = 0;
    size_t end = begin;
    for (; end < last; ++end) {
        const size_t height =
            IsOutcomeLine(lines[end]) ? OUTCOME_LINE_FONT_SIZE : DESCRIPTION_FONT_SIZE;
        if (end > begin && used + height > room) break;
        used += height;
    }
    if (end >= last || !IsOutcomeLine(lines[end])) return end;
    size_t afterText = end;  // one past the page's last line of text
    while (afterText > begin && IsOutcomeLine(lines[afterText - 1]))
        --afterText;
    // That line goes over, unless it is the page's first: then the break stays.
    return afterText > begin + 1 ? afterText - 1 : end;
}

}  // namespace

bool HasUnclosedTag(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t end) {
    if (end < start || start < 0) return false;
    bool inTag = false;
    const auto last = std::min<std::ptrdiff_t>(end, static_cast<std::ptrdiff_t>(text.size()) - 1);
    for (std::ptrdiff_t i = start; i <= last; ++i) {
        const char16_t c = text[i];
        if (c == u'<') {
            if (inTag) return true;
            inTag = true;
        } else if (c == u'>') {
            inTag = false;
        }
    }
    return inTag;
}

std::vector<std::string> SplitParagraphByVisibleChars(std::string_view paragraph,
                                                      int maxVisibleChars) {
    std::vector<std::string> lines;
    if (paragraph.empty()) {
        lines.emplace_back(paragraph);
        return lines;
    }
    // Counted in UTF-16 code units, as the label counts its visible characters.
    const std::u16string text = Utf8ToUtf16(paragraph);
    const auto n = static_cast<std::ptrdiff_t>(text.size());
    std::ptrdiff_t segmentStart = 0;
    int visible = 0;
    bool inTag = false;
    // Where each visible character of the line being cut starts.
    std::vector<std::ptrdiff_t> characterStarts;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'<') {
            inTag = true;
            continue;
        }
        if (c == u'>') {
            inTag = false;
            continue;
        }
        if (inTag) continue;
        if (!IsLowSurrogate(c) || i == 0 || !IsHighSurrogate(text[i - 1]))
            characterStarts.push_back(i);
        if (++visible < maxVisibleChars) continue;

        std::ptrdiff_t cut = i + 1;
        // A cut between the two halves of a surrogate pair would turn one character
        // into two broken ones; keep the pair on this line.
        if (cut < n && IsHighSurrogate(text[i]) && IsLowSurrogate(text[cut])) {
            i = cut;
            ++cut;
        }
        UnclosedTagScan unclosed(text, segmentStart);
        while (cut < n && unclosed.UpTo(i)) {
            const size_t close = text.find(u'>', static_cast<size_t>(cut));
            if (close == std::u16string::npos) {
                cut = n;
                break;
            }
            i = static_cast<std::ptrdiff_t>(close);
            cut = i + 1;
        }
        if (cut < n) cut = CutKeepingLineBreakRules(text, segmentStart, cut, characterStarts);
        lines.push_back(Utf16ToUtf8(text.substr(segmentStart, cut - segmentStart)));
        segmentStart = cut;
        visible = 0;
        inTag = false;
        characterStarts.clear();
        i = cut - 1;  // the loop's increment resumes the scan at the cut point
    }
    if (segmentStart < n) lines.push_back(Utf16ToUtf8(text.substr(segmentStart)));
    return lines;
}

std::string BuildPageText(const std::vector<std::string>& lines, size_t begin, size_t end) {
    std::string page;
    for (size_t i = begin; i < end && i < lines.size(); ++i) {
        if (i > begin) page += '\n';
        page += lines[i];
    }
    return page;
}

std::vector<std::string> SplitTextIntoPages(std::string_view fullText, int maxLinesPerPage,
                                            bool hasOptions, int charsPerLine,
                                            int linesWithOptions) {
    std::vector<std::string> pages;
    if (fullText.empty()) {
        pages.emplace_back();
        return pages;
    }
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t feed = fullText.find('\n', from);
        const std::string_view paragraph = fullText.substr(from, feed - from);
        for (std::string& line : SplitParagraphByVisibleChars(paragraph, std::max(1, charsPerLine)))
            lines.push_back(std::move(line));
        if (feed == std::string_view::npos) break;
        from = feed + 1;
    }

    const size_t perPage = static_cast<size_t>(std::max(1, maxLinesPerPage));
    const size_t n = lines.size();
    const size_t reserved =
        hasOptions ? std::min<size_t>(n, static_cast<size_t>(std::max(1, linesWithOptions))) : 0;
    const size_t body = n - reserved;
    for (size_t begin = 0; begin < body;) {
        const size_t end =
            hasOptions ? std::min(body, begin + perPage) : PageEnd(lines, begin, body, perPage);
        pages.push_back(BuildPageText(lines, begin, end));
        begin = end;
    }
    if (hasOptions && n > 0) pages.push_back(BuildPageText(lines, body, n));
    return pages;
}

bool IsOutcomeLine(std::string_view line) {
    return line.starts_with(HP_LINE_OPEN);
}

}  // namespace lantern
