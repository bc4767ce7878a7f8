// The rewards table: its rows, read twice as one load does (and row by row as large
// tables are), and both indexes over them.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/rowwise_check.h"
#include "game/story/story_tables.h"

// Compares the row-by-row and whole-document reads of the input, then parses it twice and builds a
// strict and a lenient index from the first parse's rows. Text the parser refuses ends after the
// comparison.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    const std::string text = fuzz::PaddedText(data, size);
    fuzz::CheckArrayReadsAgree<RewardRow>(text);
    std::vector<RewardRef> rows;
    std::string error;
    std::vector<std::string> warnings;
    if (!ParseRewardRows(text, rows, error, &warnings)) return 0;
    std::vector<RewardRef> again;
    std::vector<std::string> warningsAgain;
    fuzz::Check(ParseRewardRows(text, again, error, &warningsAgain), "the same text reads again");
    // Only the row counts are compared here, not the rows' contents; the warnings must match in
    // text and order.
    fuzz::Check(again.size() == rows.size() && warningsAgain == warnings,
                "a second read gives the same rows and warnings");
    RewardIndex strict;
    if (BuildStrictRewardIndex(rows, strict, error))
        fuzz::Check(strict.size() == rows.size(), "the strict index keeps every row");
    else
        fuzz::Check(strict.empty(), "a refused strict index is empty");
    // Fewer entries than rows is allowed here, unlike the strict index: three rows may give two
    // entries, never four.
    const RewardIndex lenient = BuildLenientRewardIndex(rows);
    fuzz::Check(lenient.size() <= rows.size(), "the lenient index holds no more rows");
    return 0;
}
