/*
 * Turns records into CSV text and back. The writer quotes a field only where its content calls for
 * it; the parser walks the text once with a single cursor, undoing the quoting and counting lines
 * for its error messages. A record that is empty or holds one empty field is written as a blank
 * line, which the parser skips, so such records do not survive a round trip.
 */
#include "game/authoring/csv_text.h"

namespace lantern {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Appends one field, quoted if needed: say "hi" becomes "say ""hi""". The emptiness test must come
// before front() and back(), which are undefined on an empty view; an empty field is written as
// nothing.
void AppendField(std::string& out, std::string_view field) {
    const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string WriteCsv(const std::vector<std::vector<std::string>>& records) {
    std::string out(BYTE_ORDER_MARK);
    for (const std::vector<std::string>& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) out += ',';
            AppendField(out, record[i]);
        }
        out += "\r\n";
    }
    return out;
}

// On failure `records` keeps the records completed before the fault, so callers must check the
// result. On success `error` is left untouched.
bool ParseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    records.clear();
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        bool endOfRecord = false;
        // One field per turn. A comma at the very end of the text still leads to another turn, so
        // "a," gives two fields, the second empty.
        while (!endOfRecord) {
            std::string field;
            // A quote opens a quoted field only as the first character; in ab"c it is kept as
            // plain text.
            if (i < text.size() && text[i] == '"') {
                // Kept because `line` moves on inside the field, and an unclosed quote is best
                // reported where it opened.
                const int opened = line;
                ++i;
                while (true) {
                    if (i >= text.size()) {
                        error = "line " + std::to_string(opened) + ": a quoted field is not closed";
                        return false;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    error = "line " + std::to_string(line) + ": text after a closing quote";
                    return false;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                    field += text[i++];
            }
            record.fields.push_back(std::move(field));
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            // CR LF, a lone LF and a lone CR each end the record and count as one line.
            if (i < text.size() && text[i] == '\r') ++i;
            if (i < text.size() && text[i] == '\n') ++i;
            ++line;
            endOfRecord = true;
        }
        // A line holding only "" also parses to one empty field and is skipped as blank.
        const bool blank = record.fields.size() == 1 && record.fields.front().empty();
        if (!blank) records.push_back(std::move(record));
    }
    return true;
}

}  // namespace lantern
