#pragma once
// The content folder's tables as the authors' tools describe and convert them: where
// each lies, how its rows sit in the file, the shape of a row (from the record
// declaration the game reads it with), the key that names a row, and how the game
// matches keys.
#include <string>
#include <vector>

#include "game/authoring/json_shape.h"

namespace lantern {

enum class TableLayout {
    Sheets,   // an object of sheets, each a list of rows (events.json)
    Rows,     // a list of rows
    Wrapped,  // an object whose one member `listKey` is the list of rows
    Record,   // one record (the scene file)
};

// A table's rows as the game reads them, each written back as JSON by the engine's
// writer (every declared key, in declaration order): two texts of a table hold the same
// records exactly when these agree.  Tables without sheets have one, named "".
struct TableRecords {
    std::vector<std::string> sheets;
    std::vector<std::vector<std::string>> rows;  // per sheet
    bool operator==(const TableRecords&) const = default;
};
using TableReader = bool (*)(const std::string& text, TableRecords& out, std::string& error);

struct TableEntry {
    std::string file;  // relative to the content folder: "Data/events.json"
    std::string name;  // "events"
    TableLayout layout = TableLayout::Rows;
    std::string listKey;  // Wrapped: the member holding the rows
    JsonShape row;        // a row (or the record)
    std::string idKey;    // the key that names a row; empty when none does
    bool ignoreCase = false;
    TableReader read = nullptr;  // through the game's own readers
};

// Every table of a content folder, in the order lantern-lint reads them.
const std::vector<TableEntry>& TableCatalog();

}  // namespace lantern
