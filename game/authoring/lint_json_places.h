#pragma once
// Where things are in a JSON table's text, for messages that point an author at a line.
// The game's reader (simdjson) keeps no positions, so the lint scans the same text once
// more: a strict JSON check that stops at the first fault with its byte offset, and a
// tree of every value in document order with the byte offset it starts at.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// Line and column (both from 1; the column counts characters, not bytes) of byte offsets.
class LineIndex {
public:
    LineIndex() = default;
    explicit LineIndex(std::string_view text);
    int Line(std::size_t offset) const;
    int Column(std::size_t offset) const;

private:
    std::string_view text_;
    std::vector<std::uint32_t> starts_;
};

class JsonPlaces {
public:
    // A value of the document.  Nodes are in document order; a container's children
    // follow it, and `end` is the index just past its last descendant.
    struct Node {
        std::uint32_t offset = 0;  // first byte of the value
        std::uint32_t end = 0;
        std::uint32_t keyOffset = 0;  // the member name as written, without its quotes
        std::uint32_t keyLength = 0;
        std::uint32_t keyAt = 0;  // where the member's name starts (its quote)
        char kind = 0;            // '{', '[', '"', 'n' (number), 't', 'f', 'l' (null)
    };
    static constexpr int NONE = -1;

    // Scans `text` (a leading UTF-8 byte-order mark is skipped, as the game drops it).
    // False when the text is not JSON; ErrorOffset and ErrorText then say where and why.
    bool Scan(std::string_view text);
    std::size_t ErrorOffset() const { return errorOffset_; }
    const std::string& ErrorText() const { return errorText_; }

    bool Empty() const { return nodes_.empty(); }
    const Node& At(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
    std::string_view Key(int node) const;
    // Where a node is best pointed at: its member name when it has one, else its value.
    std::size_t Offset(int node) const;

    // The member of an object named `key` (the last one, as the reader keeps the last
    // of two), compared exactly or ignoring ASCII letter case; NONE when absent.
    int Member(int object, std::string_view key, bool ignoreCase) const;
    // The first member of an object; NONE when it has none.
    int FirstMember(int object) const;
    // The children of a container, in order.
    std::vector<int> Children(int container) const;
    // The object entries of an array, which are the rows the reader keeps (it skips
    // nulls and entries that are no objects).
    std::vector<int> ObjectElements(int array) const;

private:
    bool Fail(std::size_t at, std::string why);
    bool ScanString(std::size_t& i);
    bool ScanNumber(std::size_t& i);
    bool ScanLiteral(std::size_t& i, std::string_view word);

    std::string_view text_;
    std::vector<Node> nodes_;
    std::size_t errorOffset_ = 0;
    std::string errorText_;
};

// The first byte that is not valid UTF-8, or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

}  // namespace lantern
