/*
 * Converts a table between its JSON file and a CSV sheet, guided by the shape of its row. Both
 * directions take their column names from Flatten, which gives the members of nested records
 * dotted headers. Export reads the JSON through the table's own reader, then follows each column's
 * path into every row and writes the value as a cell. Import checks the header row, lets a
 * RowBuilder turn each line into a JsonOut tree, wraps the rows as the layout asks and prints
 * them. It gathers problems over all the lines before giving up, and ends by reading its own
 * output with the table's reader.
 */
#include "game/authoring/table_csv.h"

#include <simdjson.h>

#include <charconv>
#include <map>
#include <utility>

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "engine/text/floating_text.h"
#include "game/authoring/csv_text.h"

namespace lantern {
namespace {

using Member = JsonShape::Member;
using Kind = JsonShape::Kind;

// One CSV column. The path lists the members to step through from the row down to the value, and
// leaf is its last step. The pointers lead into the table's shape, so that shape must outlive the
// column.
struct Column {
    std::string header;
    std::vector<const Member*> path;
    const Member* leaf = nullptr;
};

// Walks the shape depth first in declaration order. A nested record gets no column of its own: a
// record "cost" with a member "gold" yields the header "cost.gold". Lists and maps stay whole in
// one column. Each member extends its own copy of the path, so siblings do not see each other's
// steps. A record shape that contained itself would never finish.
void Flatten(const JsonShape& record, const std::string& prefix, std::vector<const Member*> path,
             std::vector<Column>& out) {
    for (const Member& member : record.members) {
        std::vector<const Member*> at = path;
        at.push_back(&member);
        if (member.shape->kind == Kind::Record) {
            Flatten(*member.shape, prefix + std::string(member.key) + ".", at, out);
        } else {
            out.push_back({prefix + std::string(member.key), at, &member});
        }
    }
}

std::vector<Column> Columns(const TableEntry& table) {
    std::vector<Column> columns;
    Flatten(table.row, "", {}, columns);
    return columns;
}

// Signed is tried first, and unsigned catches what lies above its range: 9223372036854775808 fails
// the first test and passes the second. Fractions fall through to the shortest text of the double.
std::string NumberText(simdjson::dom::element value) {
    int64_t whole = 0;
    uint64_t positive = 0;
    if (value.get_int64().get(whole) == simdjson::SUCCESS) return std::to_string(whole);
    if (value.get_uint64().get(positive) == simdjson::SUCCESS) return std::to_string(positive);
    double number = 0;
    if (value.get_double().get(number) != simdjson::SUCCESS) return "0";
    std::string text;
    AppendShortestText(text, number);
    return text;
}

// ---- Export: a value of a row written by the engine's writer, as a cell.
std::string Cell(simdjson::dom::element value, const JsonShape& shape) {
    using simdjson::dom::element_type;
    // The switch goes by the type of the value found; the shape matters only for enums. A null
    // gives the same blank cell as an absent value.
    switch (value.type()) {
        case element_type::NULL_VALUE:
            return {};
        case element_type::STRING:
            return std::string(value.get_string().value_unsafe());
        case element_type::BOOL:
            return value.get_bool().value_unsafe() ? "true" : "false";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: {
            std::string number = NumberText(value);
            // The engine writes a whole float as "1.0"; so does the cell.
            if (value.type() == element_type::DOUBLE &&
                number.find_first_of(".eE") == std::string::npos)
                number += ".0";
            // An enum written as a number is shown by name where one is declared: if values[1] is
            // 2, the value 2 becomes names[1]. A number without a name stays as digits, which
            // Convert accepts on the way back.
            if (shape.kind == Kind::Enum) {
                for (std::size_t i = 0; i < shape.values.size(); ++i)
                    if (std::to_string(shape.values[i]) == number)
                        return std::string(shape.names[i]);
            }
            return number;
        }
        case element_type::ARRAY:
            // An empty list or map becomes a blank cell. For a row's own key that is neither
            // optional nor tracked, EmptyValue turns the blank back into [] or {}.
            if (value.get_array().value_unsafe().size() == 0) return {};
            return simdjson::minify(value);
        case element_type::OBJECT:
            if (value.get_object().value_unsafe().size() == 0) return {};
            return simdjson::minify(value);
    }
    return {};
}

// ---- Import: the JSON built from the cells, printed as the bundled tables are (two
// spaces a level, one member or item a line).
// An object's members are keys[i] with items[i].
struct JsonOut {
    // Raw holds finished JSON that Print copies unchanged, so it must already be quoted and
    // escaped. An Array uses items alone.
    enum class Type { Raw, Object, Array } type = Type::Raw;
    std::string raw;
    std::vector<std::string> keys;
    std::vector<JsonOut> items;

    // WriteJson adds the quotes and escapes, so any cell text can be passed in.
    static JsonOut Text(std::string_view text) {
        return {Type::Raw, WriteJson(std::string(text)), {}, {}};
    }
    // Nothing is escaped here. Callers pass true, false, null or the text of a number.
    static JsonOut Literal(std::string text) { return {Type::Raw, std::move(text), {}, {}}; }
    static JsonOut Object() { return {Type::Object, {}, {}, {}}; }
    static JsonOut Array() { return {Type::Array, {}, {}, {}}; }
    // Pushing to both vectors at once keeps keys and items parallel, which Print relies on when it
    // indexes them together. Members keep the order in which they are added.
    void Add(std::string_view key, JsonOut value) {
        keys.emplace_back(key);
        items.push_back(std::move(value));
    }
};

// Expects the caller to have indented the line on which the value starts; depth is the level of
// its closing bracket. For {"a":[1]} at depth 0, "a" is indented by two spaces, 1 by four, and the
// list's bracket closes at two.
void Print(const JsonOut& value, int depth, std::string& out) {
    const auto newLine = [&](int level) {
        out += '\n';
        out.append(static_cast<std::size_t>(level) * 2, ' ');
    };
    switch (value.type) {
        case JsonOut::Type::Raw:
            out += value.raw;
            return;
        case JsonOut::Type::Object:
            // An empty object or list is closed on the same line, without the line breaks below.
            if (value.items.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                if (i > 0) out += ',';
                newLine(depth + 1);
                out += WriteJson(value.keys[i]) + ": ";
                Print(value.items[i], depth + 1, out);
            }
            newLine(depth);
            out += '}';
            return;
        case JsonOut::Type::Array:
            if (value.items.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                if (i > 0) out += ',';
                newLine(depth + 1);
                Print(value.items[i], depth + 1, out);
            }
            newLine(depth);
            out += ']';
            return;
    }
}

// Copies a parsed value into a tree that owns its text. A simdjson element points into its parser
// and is lost at that parser's next parse, while the rows must last until the whole document is
// printed.
JsonOut FromElement(simdjson::dom::element value) {
    using simdjson::dom::element_type;
    switch (value.type()) {
        case element_type::ARRAY: {
            JsonOut out = JsonOut::Array();
            const simdjson::dom::array array = value.get_array().value_unsafe();
            for (simdjson::dom::element item : array)
                out.items.push_back(FromElement(item));
            return out;
        }
        case element_type::OBJECT: {
            JsonOut out = JsonOut::Object();
            const simdjson::dom::object object = value.get_object().value_unsafe();
            for (const auto member : object)
                out.Add(member.key, FromElement(member.value));
            return out;
        }
        case element_type::STRING:
            return JsonOut::Text(value.get_string().value_unsafe());
        case element_type::BOOL:
            return JsonOut::Literal(value.get_bool().value_unsafe() ? "true" : "false");
        case element_type::NULL_VALUE:
            return JsonOut::Literal("null");
        // The remaining types are the numbers, which are written from their value and not as
        // typed: 1.50 in a list comes out as 1.5.
        default:
            return JsonOut::Literal(NumberText(value));
    }
}

bool EqualsAnyCase(std::string_view a, std::string_view b) {
    return json_detail::EqualsIgnoreAsciiCase(a, b);
}

// Strips only spaces and tabs, so a line break inside a quoted cell stays.
std::string Trimmed(std::string_view cell) {
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t'))
        cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t'))
        cell.remove_suffix(1);
    return std::string(cell);
}

// Turns one CSV line into one row. It keeps references to the column map, the line and the problem
// list, so all three must outlive it. A bad cell does not stop the work: it adds a problem and its
// key is left out, so a row may be used only if no problem was added.
class RowBuilder {
public:
    RowBuilder(const std::map<std::string, std::size_t>& columns, const CsvRecord& record,
               std::vector<std::string>& problems)
        : columns_(columns), record_(record), problems_(problems) {}

    // The record of `shape` from the cells of the columns under `prefix`; `given` tells
    // whether any of its cells held something.  `nested`: a record inside the row.
    JsonOut Record(const JsonShape& shape, const std::string& prefix, bool& given,
                   bool nested = false) {
        JsonOut object = JsonOut::Object();
        for (const Member& member : shape.members) {
            const std::string header = prefix + std::string(member.key);
            if (member.shape->kind == Kind::Record) {
                // The nested record gets a flag of its own, so that cells filled elsewhere in the
                // row do not make it look given. Its result then raises the outer flag too, so a
                // single filled cell deep inside keeps every optional record around it.
                bool nestedGiven = false;
                JsonOut inner = Record(*member.shape, header + ".", nestedGiven, true);
                given = given || nestedGiven;
                // An optional record whose cells are all blank is left out. One that is not
                // optional is added even when it is empty.
                if (member.shape->optional && !nestedGiven) continue;
                object.Add(member.key, std::move(inner));
                continue;
            }
            const std::string cell = CellOf(header);
            // Blankness is tested before trimming, so a cell holding one space counts as filled: a
            // text column keeps the space and a number column reports it. A blank cell leaves
            // given as it was, even where an empty value is written for it.
            if (cell.empty()) {
                if (std::optional<JsonOut> empty = nested ? std::nullopt : EmptyValue(member))
                    object.Add(member.key, std::move(*empty));
                continue;
            }
            // Set before the conversion, so a cell that fails to convert still counts as given.
            given = true;
            if (std::optional<JsonOut> value = Convert(cell, *member.shape, header))
                object.Add(member.key, std::move(*value));
        }
        return object;
    }

    // Cells are found by header, so the columns may stand in any order. A column the CSV lacks and
    // a line too short to reach it both read as blank.
    std::string CellOf(const std::string& header) const {
        const auto at = columns_.find(header);
        if (at == columns_.end() || at->second >= record_.fields.size()) return {};
        return record_.fields[at->second];
    }

private:
    // What an empty cell of a row's own key writes: the empty text, list or map, so the
    // table reads as its authors write it (every key of a row, only the keys used of an
    // option); nothing for a number, a flag, an optional value, or a key whose presence
    // the game notes.
    static std::optional<JsonOut> EmptyValue(const Member& member) {
        if (member.tracked || member.shape->optional) return std::nullopt;
        switch (member.shape->kind) {
            case Kind::Text:
            case Kind::NamedText:
                return JsonOut::Text("");
            case Kind::List:
                return JsonOut::Array();
            case Kind::Map:
                return JsonOut::Object();
            default:
                return std::nullopt;
        }
    }

    // Converts a filled cell according to its leaf's kind. Text is kept exactly as typed, while
    // numbers, flags and enum names are trimmed first. An empty result from a bad cell means that
    // its problem has already been recorded.
    std::optional<JsonOut> Convert(const std::string& cell, const JsonShape& shape,
                                   const std::string& header) {
        switch (shape.kind) {
            case Kind::Text:
            case Kind::NamedText:
                return JsonOut::Text(cell);
            case Kind::Integer:
            case Kind::Number:
                if (std::optional<std::string> number = Number(cell))
                    return JsonOut::Literal(*number);
                return Problem(header, "wants a number, not " + cell);
            case Kind::Bool: {
                const std::string flag = Trimmed(cell);
                if (EqualsAnyCase(flag, "true")) return JsonOut::Literal("true");
                if (EqualsAnyCase(flag, "false")) return JsonOut::Literal("false");
                return Problem(header, "wants true or false, not " + cell);
            }
            case Kind::Enum: {
                const std::string name = Trimmed(cell);
                // The declared spelling is written, not the cell's, so differences of case do not
                // reach the JSON.
                for (std::string_view known : shape.names)
                    if (EqualsAnyCase(known, name)) return JsonOut::Text(known);
                if (std::optional<std::string> number = Number(name))
                    return JsonOut::Literal(*number);
                // Each name is followed by a comma, so the message runs on as "wants a, b, or a
                // number, not c".
                std::string names;
                for (std::string_view known : shape.names)
                    names += std::string(known) + ", ";
                return Problem(header, "wants " + names + "or a number, not " + cell);
            }
            case Kind::List:
            case Kind::Map: {
                const bool list = shape.kind == Kind::List;
                simdjson::dom::element value;
                if (parser_.parse(cell).get(value) != simdjson::SUCCESS ||
                    value.type() != (list ? simdjson::dom::element_type::ARRAY
                                          : simdjson::dom::element_type::OBJECT))
                    return Problem(header, std::string(list ? "wants a JSON list such as "
                                                              "[\"a\",\"b\"]"
                                                            : "wants a JSON object such as "
                                                              "{\"a\":1}") +
                                               ", not " + cell);
                // Copied at once, because the element belongs to parser_ and the next list, map or
                // number cell parsed would overwrite it.
                return FromElement(value);
            }
            // Record descends into nested records itself, so its calls here pass leaf shapes only.
            case Kind::Record:
                break;
        }
        return std::nullopt;
    }

    // The cell as a JSON number, when it is one.
    std::optional<std::string> Number(const std::string& cell) {
        // JSON's own grammar decides what is a number: -3 and 2e5 pass, while +5, 007 and 1,000
        // are refused. The trimmed text is returned as typed, so 1.50 stays 1.50.
        const std::string text = Trimmed(cell);
        simdjson::dom::element value;
        if (parser_.parse(text).get(value) != simdjson::SUCCESS) return std::nullopt;
        if (!value.is_number()) return std::nullopt;
        return text;
    }

    // Gives back an empty value so that Convert can report and return in one statement. A message
    // reads like "12: cost.gold: wants a number, not x", starting with the line number of the CSV
    // record.
    std::optional<JsonOut> Problem(const std::string& header, const std::string& why) {
        problems_.push_back(std::to_string(record_.line) + ": " + header + ": " + why);
        return std::nullopt;
    }

    const std::map<std::string, std::size_t>& columns_;
    const CsvRecord& record_;
    std::vector<std::string>& problems_;
    // Shared by the cells of the row to reuse its buffers. Each parse invalidates the elements of
    // the one before.
    simdjson::dom::parser parser_;
};

}  // namespace

// The sheet column comes first, and TableToCsv fills its lines in this same order. CsvToTable uses
// the list as the set of headers it accepts.
std::vector<std::string> TableCsvHeaders(const TableEntry& table) {
    std::vector<std::string> headers;
    if (table.layout == TableLayout::Sheets) headers.emplace_back(SHEET_COLUMN);
    for (const Column& column : Columns(table))
        headers.push_back(column.header);
    return headers;
}

// Rows come from the table's reader and not from the raw JSON, so text the game's readers refuse
// is not exported. The csv is assigned only at the end and stays as it was on failure.
bool TableToCsv(const TableEntry& table, const std::string& json, std::string& csv,
                std::string& error) {
    TableRecords records;
    if (!table.read || !table.read(json, records, error)) return false;
    const std::vector<Column> columns = Columns(table);
    std::vector<std::vector<std::string>> lines{TableCsvHeaders(table)};
    simdjson::dom::parser parser;
    for (std::size_t s = 0; s < records.sheets.size(); ++s) {
        for (const std::string& row : records.rows[s]) {
            simdjson::dom::element root;
            if (parser.parse(row).get(root) != simdjson::SUCCESS) {
                error = "a row does not read back";
                return false;
            }
            std::vector<std::string>& line = lines.emplace_back();
            // The sheet name is repeated on every line, so lines can be sorted or moved without
            // losing their sheet.
            if (table.layout == TableLayout::Sheets) line.push_back(records.sheets[s]);
            for (const Column& column : columns) {
                simdjson::dom::element value = root;
                bool present = true;
                for (const Member* step : column.path) {
                    // Each step replaces value with the member it names. A nested record that is
                    // missing or null ends the walk early, and every column beneath it gets a
                    // blank cell.
                    if (value.type() != simdjson::dom::element_type::OBJECT ||
                        value[step->key].get(value) != simdjson::SUCCESS) {
                        present = false;
                        break;
                    }
                }
                line.push_back(present ? Cell(value, *column.leaf->shape) : std::string());
            }
        }
    }
    csv = WriteCsv(lines);
    return true;
}

bool CsvToTable(const TableEntry& table, std::string_view csv, std::string& json,
                std::vector<std::string>& problems) {
    std::vector<CsvRecord> records;
    std::string error;
    if (!ParseCsv(csv, records, error)) {
        problems.push_back(error.substr(5));  // "line N: why" → "N: why"
        return false;
    }
    if (records.empty()) {
        problems.push_back("1: no header row");
        return false;
    }
    const bool sheets = table.layout == TableLayout::Sheets;
    std::map<std::string, std::size_t> columns;
    std::vector<std::string> known = TableCsvHeaders(table);
    // Checks every header before any row, and carries on after a bad one so that all are reported
    // together. An unknown header never enters the map, and emplace keeps the first of two equal
    // ones.
    for (std::size_t i = 0; i < records.front().fields.size(); ++i) {
        const std::string& header = records.front().fields[i];
        bool declared = false;
        for (const std::string& name : known)
            declared = declared || name == header;
        if (!declared) {
            problems.push_back(std::to_string(records.front().line) + ": " + header +
                               ": no key of " + table.file + " has this name");
        } else if (!columns.emplace(header, i).second) {
            problems.push_back(std::to_string(records.front().line) + ": " + header +
                               ": a second column of this name");
        }
    }
    std::vector<std::pair<std::string, JsonOut>> sheetRows;  // in order of appearance
    std::string sheet;
    for (std::size_t r = 1; r < records.size(); ++r) {
        RowBuilder builder(columns, records[r], problems);
        if (sheets) {
            const std::string named = builder.CellOf(std::string(SHEET_COLUMN));
            // A blank sheet cell carries on the sheet above: lines marked A, blank, B put the
            // first two rows in A. For tables without sheets the name stays empty, and all rows
            // fall into one group.
            if (!named.empty()) sheet = named;
            if (sheet.empty()) {
                problems.push_back(std::to_string(records[r].line) +
                                   ": sheet: the first row names no sheet");
                continue;
            }
        }
        bool given = false;
        JsonOut row = builder.Record(table.row, "", given);
        auto at = sheetRows.begin();
        // Searched by name, so a sheet that is taken up again further down adds to its earlier
        // rows. A vector keeps the sheets in order of first appearance, where a map would sort
        // them.
        while (at != sheetRows.end() && at->first != sheet)
            ++at;
        if (at == sheetRows.end()) {
            sheetRows.emplace_back(sheet, JsonOut::Array());
            // The iterator is taken afresh because emplace_back may have moved the storage.
            at = std::prev(sheetRows.end());
        }
        at->second.items.push_back(std::move(row));
    }
    // The last point at which json is still untouched: one bad cell anywhere rejects the whole
    // import.
    if (!problems.empty()) return false;
    // A table without sheets has its rows under the one name "".
    JsonOut rows{JsonOut::Type::Array, {}, {}, {}};
    // With a header row and nothing below it there is no group to move, and rows stays an empty
    // list.
    if (!sheets && !sheetRows.empty()) rows = std::move(sheetRows.front().second);
    JsonOut document;
    // The same rows are set in the form the layout asks for: Sheets gives {"A": [...]}, Rows a
    // bare list, and Wrapped an object with the list under listKey.
    switch (table.layout) {
        case TableLayout::Sheets:
            document = JsonOut::Object();
            for (auto& [name, rowsOfSheet] : sheetRows)
                document.Add(name, std::move(rowsOfSheet));
            break;
        case TableLayout::Rows:
            document = std::move(rows);
            break;
        case TableLayout::Wrapped:
            document = JsonOut::Object();
            document.Add(table.listKey, std::move(rows));
            break;
        case TableLayout::Record:
            problems.push_back("1: " + table.file + " is no table of rows");
            return false;
    }
    json.clear();
    Print(document, 0, json);
    json += '\n';
    // What the game will make of it, read by its own readers.
    TableRecords check;
    // Only success matters here, and the records read are dropped. By now json holds the new text
    // even if this fails, so the caller must go by the return value.
    if (!table.read(json, check, error)) {
        problems.push_back("1: the JSON written does not read: " + error);
        return false;
    }
    return true;
}

}  // namespace lantern
