// The tool table, read from a file as the game reads it, and the numbers in its text.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/story/tool_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    const std::string text = fuzz::PaddedText(data, size);
    fuzz::Sandbox::Get().PutContent("Data/Tools.json", text);
    for (const ToolRow& row : LoadToolTable()) {
        const float max = MaxDurabilityOf(row);
        fuzz::Check(std::isfinite(max) && max > 0, "a tool's maximum durability is positive");
        (void)ParseWholeNumberText(row.IncreaseValue);
    }
    // The number readers also take any text, not only a table's.
    if (const auto value = ParseDecimalText(text)) fuzz::Check(std::isfinite(*value), "finite");
    (void)ParseWholeNumberText(text);
    return 0;
}
