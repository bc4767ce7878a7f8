/*
 * Scans C++ source text once from left to right and collects its string literals in order. At each
 * position the main loop passes over a comment or character literal whole, reads a raw or ordinary
 * literal whole, or steps one character. Taking each construct whole keeps a quote in a comment,
 * or two slashes in a string, from being misread. Hex and Escape take the position by reference
 * and leave it just past what they read.
 */
#include "support/cpp_string_literals.h"

#include <cctype>
#include <cstdint>

#include "engine/text/utf.h"

namespace lantern::testing {
namespace {

// The cast matters because isalnum is undefined for a negative char, which a byte of UTF-8 text
// can be.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads the hexadecimal digits at `pos` (up to `most`), moving past them.
uint32_t Hex(std::string_view text, std::size_t& pos, std::size_t most) {
    uint32_t value = 0;
    for (std::size_t n = 0;
         n < most && pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos]));
         ++n, ++pos) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos])));
        // "9F" gives 9, then 9 * 16 + 15 = 159. Eight digits, the most asked for, just fill the 32
        // bits.
        value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return value;
}

// One escape after its backslash; appends what it stands for.
void Escape(std::string_view text, std::size_t& pos, CppStringLiteral& literal) {
    std::string& out = literal.text;
    if (pos >= text.size()) return;
    const char c = text[pos++];
    // Paired by index: the letter at i stands for the character at i, so both must keep the same
    // order and length.
    constexpr std::string_view LETTERS = "ntrabfv";
    constexpr std::string_view MEANINGS = "\n\t\r\a\b\f\v";
    if (const std::size_t i = LETTERS.find(c); i != std::string_view::npos) {
        out += MEANINGS[i];
        return;
    }
    if (c == 'u' || c == 'U') {
        AppendUtf8(out, Hex(text, pos, c == 'u' ? 4 : 8));
        return;
    }
    if (c == 'x') {
        out += static_cast<char>(Hex(text, pos, 2));
        literal.hasByteEscapes = true;
        return;
    }
    if (c >= '0' && c <= '7') {
        // Up to three octal digits count: \101 gives 1, 8, then 65, the letter A.
        unsigned value = static_cast<unsigned>(c - '0');
        for (int n = 0; n < 2 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++n)
            value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
        out += static_cast<char>(value);
        if (value != 0) literal.hasByteEscapes = true;  // "\0" ends a text; the others are bytes
        return;
    }
    out += c;  // \" \' \\ \?
}

// A quote at `pos` opens a character literal unless it separates the digits of a number
// (1'000'000): the token before it then starts with a digit.
bool IsDigitSeparator(std::string_view text, std::size_t pos) {
    std::size_t start = pos;
    // Walking across earlier quotes lets the second separator of 1'000'000 reach the leading 1,
    // while u8'a' stops at the u and so opens a character literal.
    while (start > 0 &&
           (IsIdentifierChar(text[start - 1]) || text[start - 1] == '\'' || text[start - 1] == '.'))
        --start;
    return start < pos && std::isdigit(static_cast<unsigned char>(text[start]));
}

// The identifier that ends right before `pos` (a literal's prefix such as u8 or R).
std::string_view PrefixBefore(std::string_view text, std::size_t pos) {
    std::size_t start = pos;
    while (start > 0 && IsIdentifierChar(text[start - 1]))
        --start;
    return text.substr(start, pos - start);
}

}  // namespace

std::vector<CppStringLiteral> CppStringLiterals(std::string_view source) {
    std::vector<CppStringLiteral> literals;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const char c = source[pos];
        if (source.substr(pos, 2) == "//") {
            pos = source.find('\n', pos);
            if (pos == std::string_view::npos) break;
            continue;
        }
        if (source.substr(pos, 2) == "/*") {
            // Searching past the two opening characters keeps their star from also serving as the
            // closing one.
            pos = source.find("*/", pos + 2);
            if (pos == std::string_view::npos) break;
            pos += 2;
            continue;
        }
        if (c == '\'') {
            if (IsDigitSeparator(source, pos)) {
                ++pos;
                continue;
            }
            // An escaped character is skipped with its backslash, so the quote in '\'' does not
            // end the literal.
            for (++pos; pos < source.size() && source[pos] != '\''; ++pos)
                if (source[pos] == '\\') ++pos;
            ++pos;
            continue;
        }
        if (c != '"') {
            ++pos;
            continue;
        }
        // A raw string: R"delimiter( … )delimiter", R ending the prefix before the quote.
        const std::string_view prefix = PrefixBefore(source, pos);
        // Compared with the whole identifier, so a name that merely ends in R does not make the
        // literal raw.
        const bool raw =
            prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
        if (raw) {
            const std::size_t open = source.find('(', pos);
            if (open == std::string_view::npos) break;
            // For R"x(a)")x" this is )x", so the inner )" stays in the text, which becomes a)".
            const std::string close =
                ")" + std::string(source.substr(pos + 1, open - pos - 1)) + "\"";
            const std::size_t end = source.find(close, open + 1);
            const std::size_t stop = end == std::string_view::npos ? source.size() : end;
            CppStringLiteral literal{std::string(source.substr(open + 1, stop - open - 1))};
            literal.utf32 = prefix == "UR";
            literals.push_back(std::move(literal));
            pos = end == std::string_view::npos ? source.size() : end + close.size();
            continue;
        }
        CppStringLiteral literal;
        literal.utf32 = prefix == "U";
        // Stops at an unescaped line break too, which confines an unclosed quote to its own line.
        for (++pos; pos < source.size() && source[pos] != '"' && source[pos] != '\n';) {
            if (source[pos] == '\\') {
                ++pos;
                Escape(source, pos, literal);
            } else {
                literal.text += source[pos++];
            }
        }
        ++pos;
        literals.push_back(std::move(literal));
    }
    return literals;
}

}  // namespace lantern::testing
