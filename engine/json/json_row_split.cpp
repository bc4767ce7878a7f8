#include "engine/json/json_row_split.h"

#include <cstdint>

namespace lantern::json_detail {
namespace {

// About this much text is marked at a time.  A window ends at a line break: JSON text
// cannot hold a raw line break inside a string, so the structure of each window is
// marked exactly as in the whole text, and the positions of the next window go into
// the same small buffer instead of four bytes of fresh memory per mark of the text.
// Text without line breaks is marked in one go.
constexpr std::size_t STRUCTURE_WINDOW = 256 * 1024;

// The text's structure: positions of its brackets, commas, colons and value starts,
// marked by simdjson's first stage one window at a time.  A window that does not mark
// (bad UTF-8, an unclosed string, a raw control character) ends the structure early, so
// whatever was being taken fails.
class Structure {
public:
    Structure(simdjson::dom::parser& parser, std::string_view text)
        : text_(text), parser_(parser) {}

    bool AtEnd() { return !Fill(); }
    char Peek() { return Fill() ? text_[Offset()] : '\0'; }
    // Where the next mark lies in the text; only after a Peek that found one.
    std::size_t Offset() const { return windowStart_ + positions_[next_]; }
    // Takes the next mark when it is `c`.
    bool Take(char c) {
        if (Peek() != c) return false;
        ++next_;
        return true;
    }

    // An object starting at the next mark, taken whole; its text in `out`.  Brackets
    // of the two kinds count alike here: the row's own parse refuses a mismatch.
    bool TakeObject(std::string_view& out) {
        if (Peek() != '{') return false;
        const std::size_t begin = Offset();
        int depth = 0;
        while (Fill()) {
            const std::size_t at = Offset();
            const char c = text_[at];
            ++next_;
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                out = text_.substr(begin, at + 1 - begin);
                return true;
            }
        }
        return false;
    }

    // "[ {…}, {…} ]", each object's text appended to `rows`.
    bool TakeRows(std::vector<std::string_view>& rows) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        for (;;) {
            std::string_view row;
            if (!TakeObject(row)) return false;
            rows.push_back(row);
            if (Take(']')) return true;
            if (!Take(',')) return false;
        }
    }

    // A member name followed by its colon.  Only names that need no decoding are taken:
    // no escapes, no control characters (which the parse would refuse).
    bool TakeName(std::string& name) {
        if (Peek() != '"') return false;
        const std::size_t open = Offset();
        ++next_;
        if (Peek() != ':') return false;
        std::size_t close = Offset();
        while (close > open && IsSpace(text_[close - 1]))
            --close;
        if (close <= open + 1 || text_[close - 1] != '"') return false;
        const std::string_view raw = text_.substr(open + 1, close - 1 - (open + 1));
        for (const char c : raw) {
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
        }
        name.assign(raw);
        return Take(':');
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // Whether a mark is left, marking the next windows while the current one is used up.
    bool Fill() {
        while (next_ == count_) {
            if (failed_ || windowEnd_ == text_.size()) return false;
            MarkNextWindow();
        }
        return true;
    }

    void MarkNextWindow() {
        windowStart_ = windowEnd_;
        next_ = count_ = 0;
        std::size_t end = text_.size();
        if (text_.size() - windowStart_ > STRUCTURE_WINDOW) {
            const std::size_t lineBreak = text_.find('\n', windowStart_ + STRUCTURE_WINDOW);
            if (lineBreak != std::string_view::npos) end = lineBreak + 1;
        }
        windowEnd_ = end;
        const std::size_t size = end - windowStart_;
        if ((parser_.capacity() < size && parser_.allocate(size) != simdjson::SUCCESS) ||
            !parser_.implementation) {
            failed_ = true;
            return;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data() + windowStart_);
        const simdjson::error_code code =
            parser_.implementation->stage1(bytes, size, simdjson::stage1_mode::regular);
        if (code == simdjson::EMPTY) return;  // white space only
        if (code != simdjson::SUCCESS) {
            failed_ = true;
            return;
        }
        positions_ = parser_.implementation->structural_indexes.get();
        count_ = parser_.implementation->n_structural_indexes;
    }

    std::string_view text_;
    // Only the first stage's buffers: the document (tape and strings) is never written.
    simdjson::dom::parser& parser_;
    std::size_t windowStart_ = 0;
    std::size_t windowEnd_ = 0;
    const std::uint32_t* positions_ = nullptr;
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace

bool SplitArrayRows(simdjson::dom::parser& parser, std::string_view text,
                    std::vector<std::string_view>& rows) {
    rows.clear();
    Structure structure(parser, text);
    return structure.TakeRows(rows) && structure.AtEnd();
}

bool SplitSheetRows(simdjson::dom::parser& parser, std::string_view text,
                    std::vector<SheetRows>& sheets) {
    sheets.clear();
    Structure structure(parser, text);
    if (!structure.Take('{')) return false;
    if (!structure.Take('}')) {
        for (;;) {
            SheetRows& sheet = sheets.emplace_back();
            if (!structure.TakeName(sheet.name) || !structure.TakeRows(sheet.rows)) return false;
            if (structure.Take('}')) break;
            if (!structure.Take(',')) return false;
        }
    }
    return structure.AtEnd();
}

}  // namespace lantern::json_detail
