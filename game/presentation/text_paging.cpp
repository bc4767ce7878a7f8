#include "game/presentation/text_paging.h"

#include <algorithm>

#include "engine/text/utf.h"

namespace lantern {
namespace {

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
        lines.push_back(Utf16ToUtf8(text.substr(segmentStart, cut - segmentStart)));
        segmentStart = cut;
        visible = 0;
        inTag = false;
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
                                            bool hasOptions) {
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
        for (std::string& line : SplitParagraphByVisibleChars(paragraph, CHARS_PER_LINE))
            lines.push_back(std::move(line));
        if (feed == std::string_view::npos) break;
        from = feed + 1;
    }

    const size_t perPage = static_cast<size_t>(std::max(1, maxLinesPerPage));
    const size_t n = lines.size();
    const size_t reserved = hasOptions ? std::min<size_t>(n, MAX_LINES_WITH_OPTIONS) : 0;
    const size_t body = n - reserved;
    for (size_t begin = 0; begin < body; begin += perPage)
        pages.push_back(BuildPageText(lines, begin, std::min(body, begin + perPage)));
    if (hasOptions && n > 0) pages.push_back(BuildPageText(lines, body, n));
    return pages;
}

}  // namespace lantern
