#pragma once
// CSV text as spreadsheet programs write and read it (RFC 4180): fields separated by
// commas, a field with a comma, a quote, a line break or outer spaces in double quotes
// (a quote inside doubled).  Written as UTF-8 with a byte-order mark and CR LF line ends,
// which is what makes spreadsheet programs take the file as UTF-8; read with or without
// the mark, with CR LF or LF line ends.
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

struct CsvRecord {
    int line = 0;  // where it starts in the text, from 1
    std::vector<std::string> fields;
};

std::string WriteCsv(const std::vector<std::vector<std::string>>& records);

// False (with `error` "line N: why") for a quote left open or text after a closing quote.
// Blank lines are skipped.
bool ParseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error);

}  // namespace lantern
