/*
 * Appends JSON text piece by piece to a string the caller owns, leaving the choice of pieces to
 * the templates in the header. A container is Open, then Next before each item, then Close; the
 * depth kept between them sets the indentation. Nothing checks this order, so a missed Close
 * shifts all later lines.
 */
#include "engine/json/json_writer.h"

#include <cmath>

#include "engine/json/json_number.h"

namespace lantern::json_detail {
namespace {

constexpr int kIndentWidth = 2;

// JSON has no NaN or infinity; writing them as text keeps the file valid and lets
// the reader's numeric-text conversion bring the same value back.
template <typename Floating>
void AppendFloating(std::string& out, Floating value) {
    // Quoted, because a bare NaN would make the whole document unparsable.
    if (!std::isfinite(value)) {
        out += '"';
        AppendShortest(out, value);
        out += '"';
        return;
    }
    // The search starts at this number's own text, since earlier output may hold a '.' or 'e'. So
    // 3 becomes "3.0", while "1e+20" stays as it is.
    const size_t start = out.size();
    AppendShortest(out, value);
    if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

const char* ShortEscape(char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        default:
            return nullptr;
    }
}

}  // namespace

void JsonTextWriter::Integer(std::int64_t value) {
    AppendInteger(out_, value);
}
void JsonTextWriter::Unsigned(std::uint64_t value) {
    AppendInteger(out_, value);
}
void JsonTextWriter::Float(float value) {
    AppendFloating(out_, value);
}
void JsonTextWriter::Double(double value) {
    AppendFloating(out_, value);
}

void JsonTextWriter::Text(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and get escaped as
        // control characters.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out_.append(text, plainStart, i - plainStart);
        if (const char* escape = ShortEscape(text[i])) {
            out_ += escape;
        } else {
            out_ += "\\u00";
            out_ += kHex[byte >> 4];
            out_ += kHex[byte & 0xF];
        }
        plainStart = i + 1;
    }
    out_.append(text, plainStart, text.size() - plainStart);
    out_ += '"';
}

void JsonTextWriter::Open(char bracket) {
    out_ += bracket;
    ++depth_;
}

void JsonTextWriter::Next(bool first) {
    if (!first) out_ += ',';
    NewLine();
}

void JsonTextWriter::Key(std::string_view key) {
    Text(key);
    out_ += compact_ ? ":" : ": ";
}

void JsonTextWriter::Close(char bracket, bool empty) {
    // Depth drops before the line break, so the bracket aligns with the line that opened it; an
    // empty container stays "{}" or "[]".
    --depth_;
    if (!empty) NewLine();
    out_ += bracket;
}

void JsonTextWriter::NewLine() {
    if (compact_) return;
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_ * kIndentWidth), ' ');
}

}  // namespace lantern::json_detail
