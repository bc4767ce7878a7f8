#pragma once
// Reading rows found by json_row_split.h: each thread takes one run of rows and parses
// it a chunk at a time, a few dozen rows copied behind a '[' into a buffer of its own,
// so the parser's tape and strings stay in the same few hundred kilobytes, warm in the
// cache, instead of covering the whole table in fresh memory.
//
// Internal to engine/json; use JsonReader (json_reader.h).
#include <simdjson.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_read_value.h"

namespace lantern::json_detail {

// About this much text is parsed at a time (a row longer than it is parsed alone).
inline constexpr std::size_t ROW_CHUNK_BYTES = 64 * 1024;

// One thread's parser and buffer.  `depthAbove` is how deep the rows lie in the whole
// document below the chunk's own array, so that a row nested too deeply to parse there
// is refused here too.
class RowChunkParser {
public:
    explicit RowChunkParser(std::size_t depthAbove) : depthAbove_(depthAbove) {}

    // The rows [first, last) of `rows` (adjacent in one text) parsed as one array.
    bool Parse(const std::vector<std::string_view>& rows, std::size_t first, std::size_t last,
               simdjson::dom::array& out);

private:
    std::size_t depthAbove_;
    simdjson::dom::parser parser_;
    std::string buffer_;
};

// Reads `rows` into `out`, one record each, as ReadList would read the array holding
// them: the same records and the same warnings in the same order, the path naming each
// row by its position.  False when a chunk does not parse; `out` is then unspecified.
template <JsonRecord Row>
bool ReadRowChunks(const std::vector<std::string_view>& rows, std::vector<Row>& out,
                   ReadContext& context, std::size_t depthAbove) {
    const std::size_t count = rows.size();
    out.clear();
    out.resize(count);
    const std::size_t threads = ReaderThreads(count);
    std::vector<ReadContext> contexts(threads, ReadContext{context.match, context.path, {}});
    std::atomic<bool> failed{false};
    RunInParallel(threads, [&](std::size_t run) {
        ReadContext& runContext = contexts[run];
        RowChunkParser parser(depthAbove);
        const std::size_t end = count * (run + 1) / threads;
        for (std::size_t first = count * run / threads; first < end && !failed;) {
            std::size_t last = first + 1;
            std::size_t bytes = rows[first].size();
            while (last < end && bytes + rows[last].size() <= ROW_CHUNK_BYTES)
                bytes += rows[last++].size();
            simdjson::dom::array chunk;
            if (!parser.Parse(rows, first, last, chunk) || chunk.size() != last - first) {
                failed = true;
                return;
            }
            std::size_t i = first;
            for (const simdjson::dom::element entry : chunk) {
                PathScope at(runContext, i);
                ReadValue(entry, out[i], runContext);  // an object: always a record
                ++i;
            }
            first = last;
        }
    });
    if (failed) return false;
    MergeWarnings(contexts, context);
    return true;
}

}  // namespace lantern::json_detail
