// The prompt texts table (texts.json).
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/presentation/prompt_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    const std::string text = fuzz::PaddedText(data, size);
    PromptTextTable table;
    std::string error;
    // Only a refusal is checked, and it must leave a reason in error; a text that parses passes
    // whatever the table holds.
    if (!ParsePromptTexts(text, table, error)) fuzz::Check(!error.empty(), "a refusal says why");
    return 0;
}
