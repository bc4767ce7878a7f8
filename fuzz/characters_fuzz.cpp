// The character table, read from a file as the game reads it.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/story/character_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox::Get().PutContent("Data/Character.json", fuzz::PaddedText(data, size));
    if (const auto rows = LoadCharacterTable())
        for (const CharacterData& row : *rows)
            fuzz::Check(row.hp >= 0, "a character starts with no negative HP");
    return 0;
}
