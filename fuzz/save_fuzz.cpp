// A slot file's text read as the save manager reads it, once as a plain file and once as
// a scrambled one.  A record that reads is written again and must read back the same,
// and its scrambled form must unscramble to the same text.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/save/save_codec.h"

namespace {

using namespace lantern;

void ReadSlotText(const std::string& fileText, bool scrambled) {
    const std::string json = DecodeSlotText(fileText, scrambled, DEFAULT_SAVE_KEY);
    SaveData record;
    std::string error;
    if (!ParseSaveData(json, record, error)) {
        fuzz::Check(!error.empty(), "a refused save says why");
        return;
    }
    const std::string written = SerializeSaveData(record);
    SaveData again;
    fuzz::Check(ParseSaveData(written, again, error), "a written record reads back");
    fuzz::Check(SerializeSaveData(again) == written, "a written record reads back the same");
    const std::string file = EncodeSlotText(written, true, DEFAULT_SAVE_KEY);
    fuzz::Check(DecodeSlotText(file, true, DEFAULT_SAVE_KEY) == written,
                "a scrambled record unscrambles to its text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fileText = fuzz::PaddedText(data, size);
    ReadSlotText(fileText, false);
    ReadSlotText(fileText, true);
    return 0;
}
