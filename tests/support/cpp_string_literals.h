#pragma once
// The string literals of a C++ source file, their escapes decoded, for the check that
// the bundled fonts hold every character the code can put on screen.  Comments,
// character literals and digit separators are passed over; raw strings are read as
// they stand.  A reader for this project's own sources, not a C++ front end: it knows
// nothing of macros, and a literal left open at the end of the file ends there.
#include <string>
#include <string_view>
#include <vector>

namespace lantern::testing {

struct CppStringLiteral {
    std::string text;  // UTF-8; "\u25C0" and "\U0001F600" become their characters
    // Written with \x or octal escapes ("\x89PNG", "\xEF\xBB\xBF"): bytes to compare
    // with, not text to show.
    bool hasByteEscapes = false;
    // A U"…" literal: UTF-32 code points, which this code base keeps only for character
    // tables (the line breaker's marks); what reaches the screen is UTF-8.
    bool utf32 = false;
    friend bool operator==(const CppStringLiteral&, const CppStringLiteral&) = default;
};

// Each literal in source order, its escapes standing for the byte or character they name.
std::vector<CppStringLiteral> CppStringLiterals(std::string_view source);

}  // namespace lantern::testing
