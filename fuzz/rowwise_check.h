#pragma once
// Large tables are read row by row (json_row_split.h), small ones as one document, so
// the fuzzers' inputs would only ever reach the second way.  These read the input both
// ways and stop the run when anything differs: what was read, the error, the warnings.
#include <limits>
#include <string>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "fuzz/fuzz_support.h"

namespace lantern::fuzz {

struct ReadBothWays {
    bool read = false;
    std::string error;
    std::vector<std::string> warnings;
    std::string rows;

    bool operator==(const ReadBothWays&) const = default;
};

inline JsonReader ReaderFor(bool rowwise) {
    JsonReader reader;
    reader.SetRowwiseMinimum(rowwise ? 0 : std::numeric_limits<std::size_t>::max());
    return reader;
}

template <JsonRecord Row>
ReadBothWays ReadArrayOneWay(const std::string& text, bool rowwise) {
    JsonReader reader = ReaderFor(rowwise);
    std::vector<Row> rows(1);  // a failed read leaves it
    ReadBothWays out;
    out.read = reader.ReadArray(text, rows, JsonKeyMatch::IgnoreAsciiCase);
    out.error = reader.Error();
    out.warnings = reader.Warnings();
    out.rows = WriteJson(rows);
    return out;
}

template <JsonRecord Row>
ReadBothWays ReadSheetsOneWay(const std::string& text, bool rowwise) {
    JsonReader reader = ReaderFor(rowwise);
    std::vector<JsonSheet<Row>> sheets(1);
    ReadBothWays out;
    out.read = reader.ReadSheets(text, sheets, JsonKeyMatch::IgnoreAsciiCase);
    out.error = reader.Error();
    out.warnings = reader.Warnings();
    for (const JsonSheet<Row>& sheet : sheets)
        out.rows += sheet.name + "\n" + WriteJson(sheet.rows) + "\n";
    return out;
}

template <JsonRecord Row>
void CheckArrayReadsAgree(const std::string& text) {
    Check(ReadArrayOneWay<Row>(text, true) == ReadArrayOneWay<Row>(text, false),
          "a table read row by row reads as the whole document does");
}

template <JsonRecord Row>
void CheckSheetsReadAgree(const std::string& text) {
    Check(ReadSheetsOneWay<Row>(text, true) == ReadSheetsOneWay<Row>(text, false),
          "sheets read row by row read as the whole document does");
}

}  // namespace lantern::fuzz
