// The events table: its sheets, read row by row as large tables are and as one
// document, and the index the event manager builds over them.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/rowwise_check.h"
#include "game/story/story_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    const std::string text = fuzz::PaddedText(data, size);
    fuzz::CheckSheetsReadAgree<EventRow>(text);
    std::vector<EventSheet> sheets;
    std::string error;
    std::vector<std::string> warnings;
    if (!ParseEventSheets(text, sheets, error, &warnings)) {
        fuzz::Check(!error.empty(), "a refused events file says why");
        return 0;
    }
    std::vector<EventRef> rows;
    for (const EventSheet& sheet : sheets)
        for (const EventRef& row : sheet.rows) {
            fuzz::Check(row != nullptr, "every read event is a row");
            rows.push_back(row);
        }
    const EventIndex index = BuildEventIndex(rows);
    fuzz::Check(index.size() <= rows.size(), "the index holds no more events than were read");
    return 0;
}
