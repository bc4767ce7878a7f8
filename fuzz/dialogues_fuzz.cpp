// The dialogue table, read from a file as the character panel reads it, and a line
// chosen for each character it names.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/party/character_main_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox::Get().PutContent("Data/dialogues.json", fuzz::PaddedText(data, size));
    const auto rows = CharacterMainPanel::LoadDialogues();
    if (!rows) return 0;
    for (const DialogueRow& row : *rows) {
        (void)CharacterMainPanel::SelectLine(*rows, row.CharacterID, std::nullopt);
        (void)CharacterMainPanel::SelectLine(*rows, row.CharacterID, row.EventID);
    }
    return 0;
}
