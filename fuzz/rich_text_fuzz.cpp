// Rich-text markup of labels, and its colour notation on its own.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<RichChar> chars;
    ParseRichText(text, 32, chars);
    // Each character has to come from at least one byte: three bytes may give three characters or
    // fewer.
    fuzz::Check(chars.size() <= text.size(), "no more characters than bytes");
    // Infinity and NaN both fail here, whatever size the markup asks for.
    for (const RichChar& c : chars)
        fuzz::Check(std::isfinite(c.size), "every character has a finite size");
    // The whole input is also tried as one colour.
    Color color;
    (void)ParseHexColor(text, color);
    return 0;
}
