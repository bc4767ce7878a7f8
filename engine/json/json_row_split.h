#pragma once
// Finding the rows of a large table without building its whole document.
//
// A DOM parse of a table of tens of megabytes writes a tape and a copy of every string,
// together larger than the text itself, all of it fresh memory the kernel must clear
// first: most of a cold load's time went there.  The rows of a table are independent,
// so the reader instead marks the text's structure (simdjson's first stage, a window of
// the text at a time into one small buffer), finds where each row lies, and parses the
// rows a run at a time into small buffers that are reused (json_row_chunks.h).
//
// Internal to engine/json.  Only the usual shapes are split: anything else (a row that
// is not an object, a sheet that is not an array, an escaped sheet name, bad JSON) makes
// the split fail, and JsonReader reads the whole document as before, so that what is
// read and what is reported never depends on the path taken.
#include <simdjson.h>

#include <string>
#include <string_view>
#include <vector>

namespace lantern::json_detail {

// The rows of one sheet: each the text of one object, in document order.
struct SheetRows {
    std::string name;
    std::vector<std::string_view> rows;
};

// `text` must have JSON_READ_PADDING readable bytes behind its end.  `parser` lends its
// first stage and its buffer of marks (grown to the largest window, and kept for the
// next read); its document is left alone.
// True when the root is an array whose every entry is an object.
bool SplitArrayRows(simdjson::dom::parser& parser, std::string_view text,
                    std::vector<std::string_view>& rows);
// True when the root is an object whose every member is an array of objects.
bool SplitSheetRows(simdjson::dom::parser& parser, std::string_view text,
                    std::vector<SheetRows>& sheets);

}  // namespace lantern::json_detail
