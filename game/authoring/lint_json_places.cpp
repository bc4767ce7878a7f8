/*
 * Walks JSON text once with a cursor and an explicit stack of open containers, and stores the
 * values in one flat array, parents before children. The token scanners move that shared cursor
 * past a string, number or literal, or record the first fault and return false, which ends the
 * scan. The lookups then read the array, stepping from one sibling to the next through `end`. The
 * line index is separate and turns byte offsets into positions. Both classes keep views of the
 * text, not copies, so the caller's text must outlive them.
 */
#include "game/authoring/lint_json_places.h"

#include <algorithm>
#include <cstring>

#include "engine/json/json_reader.h"

namespace lantern {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A container whose closing bracket has not been read yet. `node` is an index because nodes_ may
// reallocate while the container fills, and `count` tells whether a comma is due before the next
// entry.
struct Frame {
    int node;
    bool object;
    std::uint32_t count;
};

}  // namespace

// Collects the offset of the first byte of each line, in ascending order and beginning with 0.
// "a\nb\n" gives 0, 2, 4: a final newline opens one more, empty line. Offsets are held in 32 bits.
LineIndex::LineIndex(std::string_view text) : text_(text) {
    starts_.push_back(0);
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));) {
        ++p;
        starts_.push_back(static_cast<std::uint32_t>(p - data));
    }
}

int LineIndex::Line(std::size_t offset) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(it - starts_.begin());
}

int LineIndex::Column(std::size_t offset) const {
    const std::size_t start = starts_[static_cast<std::size_t>(Line(offset) - 1)];
    int column = 1;
    // Counts the characters between the line start and the offset. In "é:" the colon is at byte 2
    // but in column 2, not 3. An offset past the end of the text stops at its last byte.
    for (std::size_t i = start; i < offset && i < text_.size(); ++i) {
        // Continuation bytes of a UTF-8 sequence belong to the character before them.
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

// Returns false so that a scanner can fail in one statement. Nodes read before the fault stay in
// nodes_, so a non-empty tree does not mean that the scan succeeded.
bool JsonPlaces::Fail(std::size_t at, std::string why) {
    errorOffset_ = at;
    errorText_ = std::move(why);
    return false;
}

// Expects `i` on the opening quote and leaves it just past the closing one. Escapes are checked
// but not decoded, and bytes from 0x80 up pass without a UTF-8 check.
bool JsonPlaces::ScanString(std::size_t& i) {
    const std::size_t start = i++;
    while (i < text_.size()) {
        const unsigned char c = static_cast<unsigned char>(text_[i]);
        if (c == '"') {
            ++i;
            return true;
        }
        if (c < 0x20) return Fail(i, "control character inside a string (write it as \\n, \\t …)");
        if (c == '\\') {
            if (i + 1 >= text_.size()) break;
            const char e = text_[i + 1];
            if (e == 'u') {
                for (std::size_t k = 2; k < 6; ++k) {
                    if (i + k >= text_.size() || !IsHex(text_[i + k]))
                        return Fail(i, "\\u needs four hexadecimal digits");
                }
                i += 6;
                continue;
            }
            // strchr also finds the terminating zero of its list, so a NUL byte after the
            // backslash needs its own test.
            if (!std::strchr("\"\\/bfnrt", e) || e == 0)
                return Fail(i, "unknown escape in a string");
            // Stepping over both bytes keeps an escaped quote from ending the string.
            i += 2;
            continue;
        }
        ++i;
    }
    return Fail(start, "string not closed");
}

bool JsonPlaces::ScanNumber(std::size_t& i) {
    const std::size_t start = i;
    if (text_[i] == '-') ++i;
    // A leading zero stands alone. In "[012]" this scan succeeds after the 0, and Scan then
    // rejects the 1 because it expects a comma or a bracket.
    if (i < text_.size() && text_[i] == '0') {
        ++i;
    } else if (i < text_.size() && IsDigit(text_[i])) {
        while (i < text_.size() && IsDigit(text_[i]))
            ++i;
    } else {
        return Fail(start, "malformed number");
    }
    if (i < text_.size() && text_[i] == '.') {
        ++i;
        if (i >= text_.size() || !IsDigit(text_[i])) return Fail(start, "malformed number");
        while (i < text_.size() && IsDigit(text_[i]))
            ++i;
    }
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
        ++i;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
        if (i >= text_.size() || !IsDigit(text_[i])) return Fail(start, "malformed number");
        while (i < text_.size() && IsDigit(text_[i]))
            ++i;
    }
    return true;
}

bool JsonPlaces::ScanLiteral(std::size_t& i, std::string_view word) {
    if (text_.substr(i, word.size()) != word) return Fail(i, "expected a value");
    i += word.size();
    return true;
}

bool JsonPlaces::Scan(std::string_view text) {
    text_ = text;
    nodes_.clear();
    errorText_.clear();
    errorOffset_ = 0;
    // A rough guess that spares most regrowth: one value per dozen bytes.
    nodes_.reserve(text.size() / 12 + 4);
    std::vector<Frame> stack;
    // The mark is stepped over rather than cut off, so offsets still count its three bytes and fit
    // the caller's text.
    std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    auto skip = [&] {
        while (i < text_.size() && IsSpace(text_[i]))
            ++i;
    };
    // Reads one value; a container is opened and left for the loop below to fill.
    auto value = [&](std::uint32_t keyAt, std::uint32_t keyOffset, std::uint32_t keyLength) {
        if (i >= text_.size()) return Fail(i, "unexpected end of the text; a value is missing");
        Node node;
        node.offset = static_cast<std::uint32_t>(i);
        node.keyAt = keyAt;
        node.keyOffset = keyOffset;
        node.keyLength = keyLength;
        const char c = text_[i];
        node.kind = c;
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(node);
        bool ok = true;
        if (c == '{' || c == '[') {
            stack.push_back({index, c == '{', 0});
            ++i;
            return true;
        }
        if (c == '"') {
            ok = ScanString(i);
        } else if (c == '-' || IsDigit(c)) {
            nodes_.back().kind = 'n';
            ok = ScanNumber(i);
        } else if (c == 't') {
            ok = ScanLiteral(i, "true");
        } else if (c == 'f') {
            ok = ScanLiteral(i, "false");
        } else if (c == 'n') {
            // Numbers already use 'n', so null takes another letter.
            nodes_.back().kind = 'l';
            ok = ScanLiteral(i, "null");
        } else {
            return Fail(i, "expected a value");
        }
        nodes_[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(nodes_.size());
        return ok;
    };
    skip();
    if (!value(0, 0, 0)) return false;
    while (!stack.empty()) {
        skip();
        Frame& frame = stack.back();
        const char closer = frame.object ? '}' : ']';
        if (i >= text_.size())
            return Fail(nodes_[static_cast<std::size_t>(frame.node)].offset,
                        frame.object ? "object not closed" : "array not closed");
        if (text_[i] == closer) {
            // The descendants are complete now, so the array size is the index past the last one.
            // For [1,{"a":2}] the nodes are array 0, number 1, object 2 and number 3, with ends 4,
            // 2, 4 and 4.
            nodes_[static_cast<std::size_t>(frame.node)].end =
                static_cast<std::uint32_t>(nodes_.size());
            stack.pop_back();
            ++i;
            continue;
        }
        if (frame.count > 0) {
            if (text_[i] != ',')
                return Fail(i, frame.object ? "expected ',' or '}'" : "expected ',' or ']'");
            ++i;
            skip();
            if (i < text_.size() && text_[i] == closer)
                return Fail(i, "trailing comma before the closing bracket");
        }
        // Counted before value() runs, because value() may push onto the stack and leave `frame`
        // dangling.
        ++frame.count;
        if (!frame.object) {
            if (!value(0, 0, 0)) return false;
            continue;
        }
        if (i >= text_.size() || text_[i] != '"')
            return Fail(i, "expected a member name in quotes");
        const std::size_t keyAt = i;
        if (!ScanString(i)) return false;
        const std::size_t keyLength = i - keyAt - 2;  // without the two quotes
        skip();
        if (i >= text_.size() || text_[i] != ':')
            return Fail(i, "expected ':' after a member name");
        ++i;
        skip();
        if (!value(static_cast<std::uint32_t>(keyAt), static_cast<std::uint32_t>(keyAt + 1),
                   static_cast<std::uint32_t>(keyLength)))
            return false;
    }
    skip();
    if (i < text_.size()) return Fail(i, "text after the end of the JSON value");
    return true;
}

std::string_view JsonPlaces::Key(int node) const {
    const Node& n = At(node);
    return text_.substr(n.keyOffset, n.keyLength);
}

std::size_t JsonPlaces::Offset(int node) const {
    const Node& n = At(node);
    return n.keyLength ? n.keyAt : n.offset;
}

int JsonPlaces::Member(int object, std::string_view key, bool ignoreCase) const {
    if (object == NONE || At(object).kind != '{') return NONE;
    int found = NONE;
    // The first child sits right after its container, and a child's `end` is the index of its next
    // sibling, so nested values are skipped. The loop runs on after a match to let the last
    // duplicate win.
    for (int child = object + 1; child < static_cast<int>(At(object).end);
         child = static_cast<int>(At(child).end)) {
        const std::string_view name = Key(child);
        if (ignoreCase ? json_detail::EqualsIgnoreAsciiCase(name, key) : name == key) found = child;
    }
    return found;
}

int JsonPlaces::FirstMember(int object) const {
    if (object == NONE || At(object).kind != '{') return NONE;
    return At(object).end > static_cast<std::uint32_t>(object + 1) ? object + 1 : NONE;
}

std::vector<int> JsonPlaces::Children(int container) const {
    std::vector<int> out;
    if (container == NONE) return out;
    for (int child = container + 1; child < static_cast<int>(At(container).end);
         child = static_cast<int>(At(child).end))
        out.push_back(child);
    return out;
}

// Positions in the result count objects, not raw entries: [null,{},3,{}] gives nodes 2 and 4 as
// elements 0 and 1.
std::vector<int> JsonPlaces::ObjectElements(int array) const {
    std::vector<int> out;
    if (array == NONE || At(array).kind != '[') return out;
    for (int child : Children(array))
        if (At(child).kind == '{') out.push_back(child);
    return out;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; a continuation byte in that
        // place gives 0. A bad or cut-off sequence is reported at its lead byte, so "a\xC3("
        // returns 1.
        std::size_t length = c < 0x80         ? 1
                             : (c >> 5) == 6  ? 2
                             : (c >> 4) == 14 ? 3
                             : (c >> 3) == 30 ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace lantern
