// The information table, read from a file as the game reads it.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/story/info_data.h"

// Stores the input as the sandbox's information table, loads it through the game's reader, and
// checks what the reader reports against the rows it returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox::Get().PutContent("Data/Info.json", fuzz::PaddedText(data, size));
    std::string problem;
    const auto rows = ReadInfoTable(&problem);
    // No problem and no rows also passes, so an empty result alone is not a failure.
    fuzz::Check(problem.empty() || rows.empty(), "a refused table gives no rows");
    size_t topLevel = 0;
    for (const InfoItem& row : rows)
        topLevel += IsTopLevel(row) ? 1 : 0;
    fuzz::Check(topLevel <= rows.size(), "top-level rows are rows");
    return 0;
}
