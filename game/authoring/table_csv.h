#pragma once
// A table as a spreadsheet (lantern-tables): one CSV row per record, one column per
// declared key, in declaration order.  The flattening rule:
//   - a nested record (an option 事件选项1, a change record 信息获得, a place 事件地点)
//     becomes one column per member, named "<key>.<member>" (事件选项1.displayText), at
//     any depth;
//   - text is the cell as it is; a number its JSON text (0.6, 3); true or false; an
//     enumeration with names its name (A, C);
//   - a list or a map is its JSON text in one cell (["InfNews01","Tool03"]); an empty
//     list is an empty cell;
//   - events.csv has a first column "sheet", the sheet of events.json the row is in.
// Reading the CSV back: an empty cell of a row's own text or list key writes "" or [],
// so that every row lists its keys as the bundled tables do; an empty cell of a number, a
// flag, an optional value, a key the game notes as given (奖励ID) or a key of a nested
// record leaves the key out; an optional record (an option, a change record) whose every
// cell is empty is left out (absent).  Columns are found by their header, in any order;
// a header that names no key is refused.
#include <string>
#include <string_view>
#include <vector>

#include "game/authoring/table_catalog.h"

namespace lantern {

inline constexpr std::string_view SHEET_COLUMN = "sheet";

// The header of every column of a table's CSV.
std::vector<std::string> TableCsvHeaders(const TableEntry& table);

// The CSV of a table's JSON text, read through the game's own readers; false, with
// `error` set, when the text does not read.
bool TableToCsv(const TableEntry& table, const std::string& json, std::string& csv,
                std::string& error);

// The JSON text of a table from its CSV; false when a cell does not convert, each problem
// in `problems` as "LINE: column: why".
bool CsvToTable(const TableEntry& table, std::string_view csv, std::string& json,
                std::vector<std::string>& problems);

}  // namespace lantern
