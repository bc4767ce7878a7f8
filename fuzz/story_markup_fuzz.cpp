// The story's own markup, turned into label markup and then drawn as a label would.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_support.h"
#include "game/presentation/story_markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string markup = ParseCustomMarkup(text);
    std::vector<RichChar> chars;
    ParseRichText(markup, 32, chars);
    return 0;
}
