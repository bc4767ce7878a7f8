// Cutting a description into lines and pages.  The first byte picks the lines per page
// and whether options follow, the second the characters per line (the game's own
// values among them); the rest is the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/utf.h"
#include "fuzz/fuzz_support.h"
#include "game/presentation/text_paging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    if (size < 2) return 0;
    const int linesPerPage = 1 + data[0] % 8;
    const bool hasOptions = (data[0] & 0x80) != 0;
    const int charsPerLine = 1 + data[1] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::vector<std::string> pages = SplitTextIntoPages(text, linesPerPage, hasOptions);
    fuzz::Check(!pages.empty(), "every text gives a page");

    const std::string_view paragraph = text.substr(0, text.find('\n'));
    const std::vector<std::string> lines = SplitParagraphByVisibleChars(paragraph, charsPerLine);
    fuzz::Check(!lines.empty(), "every paragraph gives a line");
    // The line-break rules move cuts, never text: the lines put together are the paragraph.
    std::string joined;
    for (const std::string& line : lines)
        joined += line;
    fuzz::Check(joined == Utf16ToUtf8(Utf8ToUtf16(paragraph)), "the lines hold the paragraph");
    (void)BuildPageText(lines, 0, lines.size());

    const std::u16string units = Utf8ToUtf16(text);
    const auto last = static_cast<std::ptrdiff_t>(units.size()) - 1;
    (void)HasUnclosedTag(units, 0, last);
    (void)HasUnclosedTag(units, last / 2, last);
    return 0;
}
