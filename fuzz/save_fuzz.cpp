// A slot file's text read as the game reads it (the one slot reader), once as a plain
// file and once as a scrambled one.  A record that reads is in range: written again, it
// must read back with no repair and give the same text, and its scrambled form must
// unscramble to that text.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/flow/save_record_reader.h"
#include "game/save/save_codec.h"

namespace {

using namespace lantern;

void ReadSlotText(const std::string& fileText, bool scrambled) {
    const SaveRecordRead read = ReadSaveRecordText(fileText, scrambled, DEFAULT_SAVE_KEY);
    if (!read.ok) {
        fuzz::Check(!read.error.empty(), "a refused save says why");
        return;
    }
    const std::string written = SerializeSaveData(read.record);
    const SaveRecordRead again = ReadSaveRecordText(written, false, DEFAULT_SAVE_KEY);
    fuzz::Check(again.ok, "a written record reads back");
    fuzz::Check(again.repairs.empty(), "a repaired record needs no second repair");
    fuzz::Check(SerializeSaveData(again.record) == written, "a written record reads back the same");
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
