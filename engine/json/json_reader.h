#pragma once
// Reads JSON documents into records declared with JsonFields (json_fields.h).
//
//   JsonReader reader;
//   std::vector<RewardRow> rows;
//   if (!reader.ReadArray(text, rows, JsonKeyMatch::IgnoreAsciiCase)) {
//       Log::Error(reader.Error());
//   }
//
// Matching: each JSON member name is compared with the declared keys, exactly or
// ignoring ASCII letter case.  Unknown members are ignored.  A member that is
// absent or null leaves its field as constructed (empty text, list or map, 0,
// no value for an optional).  Conversions: a number read as text gives its
// decimal text ("12", "0.25"); a bool read as text gives "true"/"false";
// numeric text read as a number is parsed (surrounding spaces allowed); a number
// read as a bool is true when non-zero, and the texts "true"/"false" are bools
// too; a float read as an integer keeps its whole part; out-of-range numbers clamp
// to the field's limits.  Values with no conversion (an object where text is
// expected, unreadable numeric text) leave the field as constructed.  So does a number
// that is not finite ("nan", "inf" as text) or too large for a float field, and that
// one is also listed in Warnings() with its place, for the caller to report.  Null or
// unconvertible entries of a list are skipped.  An enumeration with a
// JsonEnumNames table also reads its names, exactly or else ignoring ASCII case;
// a NamedText member (json_named_text.h) keeps its text and compares names exactly.
//
// Declare a record's JsonFields before the first read of it, right after the
// record itself, so that every reader sees the same declaration.
//
// One reader keeps one simdjson parser and its buffers for reuse; use one reader
// per thread.  The buffers grow to fit the largest document read (several times
// its size), so a reader used for a large table once should not be kept for life.  Bad JSON is
// reported through the return value and Error(); the output is then left untouched.  Nothing
// throws.
//
// Text in a std::string with JSON_READ_PADDING spare bytes of capacity behind its end
// (ReadWholeFile and Resources::LoadText leave them) is parsed where it lies; any other
// text is first copied into the parser's own padded buffer.
//
// A large padded table (ReadArray of records, ReadSheets) is read row by row: the rows
// are found in the text and parsed a few dozen at a time into small reused buffers,
// never as one whole document (json_row_split.h).  The records, warnings and errors
// are those of the whole-document read, which is what runs whenever the text is not of
// the usual shape; only ReadArrayAgain has nothing to read again after it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_read_value.h"
#include "engine/json/json_row_chunks.h"
#include "engine/json/json_row_split.h"

namespace lantern {

// Spare capacity the parser may read (never write) behind the end of the text.
inline constexpr std::size_t JSON_READ_PADDING = simdjson::SIMDJSON_PADDING;

// The text of one read: a view, remembering whether spare capacity follows it.
class JsonText {
public:
    JsonText(std::string_view text) : text_(text) {}
    JsonText(const char* text) : text_(text) {}
    JsonText(const std::string& text)
        : text_(text), padded_(text.capacity() - text.size() >= JSON_READ_PADDING) {}

    std::string_view View() const { return text_; }
    bool Padded() const { return padded_; }

private:
    std::string_view text_;
    bool padded_ = false;
};

// One member of a document whose root maps sheet names to arrays of rows.
template <typename Row>
struct JsonSheet {
    std::string name;
    std::vector<Row> rows;
};

// Logs each "<place>: <why>" of a read as a warning, prefixed with `source`.
void LogJsonWarnings(std::string_view source, const std::vector<std::string>& warnings);

class JsonReader {
public:
    // The root must be an object; it is read into `out`.
    template <JsonRecord Record>
    [[nodiscard]] bool ReadRecord(JsonText json, Record& out, JsonKeyMatch match);

    // The root must be an array of records; `rows` is replaced.
    template <JsonRecord Row>
    [[nodiscard]] bool ReadArray(JsonText json, std::vector<Row>& rows, JsonKeyMatch match);

    // The root must be an object of arrays; `sheets` is replaced by one entry per
    // member, in document order.  A member that is not an array gives an empty sheet.
    template <JsonRecord Row>
    [[nodiscard]] bool ReadSheets(JsonText json, std::vector<JsonSheet<Row>>& sheets,
                                  JsonKeyMatch match);

    // The root of the document the last successful read parsed, read again as an array
    // of another record type (a second view of the same rows costs no second parse);
    // false when there is none (a read row by row leaves none) or it is not an array.
    template <JsonRecord Row>
    [[nodiscard]] bool ReadArrayAgain(std::vector<Row>& rows, JsonKeyMatch match);

    // Padded documents of at least this many bytes are read row by row (above); 1 MB
    // unless set.  0 reads every padded document so, SIZE_MAX none: for tests and
    // benchmarks that compare the two ways.
    void SetRowwiseMinimum(std::size_t bytes) { rowwiseMinimum_ = bytes; }

    // Why the last read failed; empty after a successful read.
    const std::string& Error() const { return error_; }
    // The values the last read refused and left at their defaults, each as
    // "<place>: <why>" with the place written like `[3].事件选项1.successProbability`.
    const std::vector<std::string>& Warnings() const { return warnings_; }
    // Logs each of Warnings() as a warning, prefixed with `source` ("events.json").
    void LogWarnings(std::string_view source) const { LogJsonWarnings(source, warnings_); }

private:
    // Parses `json` and checks the root's kind; on failure sets error_.
    bool ParseRoot(JsonText json, simdjson::dom::element_type expected,
                   simdjson::dom::element& root);
    // Whether `json` is read row by row; clears the results of the last read when it is.
    bool StartRowwise(JsonText json);
    void FinishRowwise(json_detail::ReadContext& context) {
        warnings_ = std::move(context.warnings);
    }

    simdjson::dom::parser parser_;
    simdjson::dom::element lastRoot_;
    bool hasRoot_ = false;
    std::size_t rowwiseMinimum_ = std::size_t(1) << 20;
    std::string error_;
    std::vector<std::string> warnings_;
};

template <JsonRecord Record>
bool JsonReader::ReadRecord(JsonText json, Record& out, JsonKeyMatch match) {
    simdjson::dom::element root;
    if (!ParseRoot(json, simdjson::dom::element_type::OBJECT, root)) return false;
    json_detail::ReadContext context{match, {}, {}};
    const bool read = json_detail::ReadRecord(root, out, context);
    warnings_ = std::move(context.warnings);
    return read;
}

template <JsonRecord Row>
bool JsonReader::ReadArray(JsonText json, std::vector<Row>& rows, JsonKeyMatch match) {
    if (StartRowwise(json)) {
        std::vector<std::string_view> texts;
        json_detail::ReadContext context{match, {}, {}};
        std::vector<Row> read;
        if (json_detail::SplitArrayRows(parser_, json.View(), texts) &&
            json_detail::ReadRowChunks(texts, read, context, 0)) {
            rows = std::move(read);
            FinishRowwise(context);
            return true;
        }
    }
    simdjson::dom::element root;
    if (!ParseRoot(json, simdjson::dom::element_type::ARRAY, root)) return false;
    json_detail::ReadContext context{match, {}, {}};
    const bool read = json_detail::ReadList(root, rows, context);
    warnings_ = std::move(context.warnings);
    return read;
}

template <JsonRecord Row>
bool JsonReader::ReadArrayAgain(std::vector<Row>& rows, JsonKeyMatch match) {
    error_.clear();
    warnings_.clear();
    if (!hasRoot_ || lastRoot_.type() != simdjson::dom::element_type::ARRAY) {
        error_ = "no array was read before";
        return false;
    }
    json_detail::ReadContext context{match, {}, {}};
    const bool read = json_detail::ReadList(lastRoot_, rows, context);
    warnings_ = std::move(context.warnings);
    return read;
}

template <JsonRecord Row>
bool JsonReader::ReadSheets(JsonText json, std::vector<JsonSheet<Row>>& sheets,
                            JsonKeyMatch match) {
    if (StartRowwise(json)) {
        std::vector<json_detail::SheetRows> found;
        json_detail::ReadContext context{match, {}, {}};
        std::vector<JsonSheet<Row>> read;
        bool ok = json_detail::SplitSheetRows(parser_, json.View(), found);
        for (size_t i = 0; ok && i < found.size(); ++i) {
            JsonSheet<Row>& sheet = read.emplace_back();
            sheet.name = found[i].name;
            json_detail::PathScope at(context, found[i].name);
            // One level deeper than a root array's rows: below the sheets' object.
            ok = json_detail::ReadRowChunks(found[i].rows, sheet.rows, context, 1);
        }
        if (ok) {
            sheets = std::move(read);
            FinishRowwise(context);
            return true;
        }
    }
    simdjson::dom::element root;
    if (!ParseRoot(json, simdjson::dom::element_type::OBJECT, root)) return false;
    const simdjson::dom::object object = root.get_object().value_unsafe();
    json_detail::ReadContext context{match, {}, {}};
    sheets.clear();
    for (const auto member : object) {
        JsonSheet<Row>& sheet = sheets.emplace_back();
        sheet.name.assign(member.key);
        json_detail::PathScope at(context, member.key);
        json_detail::ReadList(member.value, sheet.rows, context);
    }
    warnings_ = std::move(context.warnings);
    return true;
}

}  // namespace lantern
