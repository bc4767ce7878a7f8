/*
 * Parses a run of adjacent rows as one small array in a reused buffer; the result refers to
 * parser_'s document and lasts only until the next Parse. The range must hold at least one row.
 */
#include "engine/json/json_row_chunks.h"

#include <algorithm>

namespace lantern::json_detail {

bool RowChunkParser::Parse(const std::vector<std::string_view>& rows, std::size_t first,
                           std::size_t last, simdjson::dom::array& out) {
    // The rows lie in one text in order, separated by commas and white space only.
    const char* begin = rows[first].data();
    const char* end = rows[last - 1].data() + rows[last - 1].size();
    const std::size_t size = static_cast<std::size_t>(end - begin) + 2;
    // Reserving the padding too lets simdjson parse the buffer in place.
    buffer_.reserve(size + simdjson::SIMDJSON_PADDING);
    buffer_.assign(1, '[');
    buffer_.append(begin, end);
    buffer_ += ']';
    if (parser_.capacity() < size) {
        const std::size_t capacity = std::max(size, ROW_CHUNK_BYTES * 2);
        // Lowering the depth limit by depthAbove_ matches the whole-document limit: 1024 becomes
        // 1023 for sheet rows.
        if (parser_.allocate(capacity, simdjson::DEFAULT_MAX_DEPTH - depthAbove_) !=
                simdjson::SUCCESS ||
            parser_.doc.allocate(capacity) != simdjson::SUCCESS) {
            return false;
        }
    }
    simdjson::dom::element root;
    return parser_.parse(buffer_).get(root) == simdjson::SUCCESS &&
           root.get_array().get(out) == simdjson::SUCCESS;
}

}  // namespace lantern::json_detail
