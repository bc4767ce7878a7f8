#pragma once
// The one reader of slot files.  The save manager, the save writer (which looks at the
// file it is about to replace) and the lantern-save tool all read through it, so what
// the tool accepts, the game loads, and what the tool reports, the game repairs.
//
// A read either refuses the file, with the reason (it cannot be read, is not UTF-8 text,
// is empty, does not decode to a save record, or comes from a newer version of the game),
// or gives a record in range (save_record_repairs.h) together with every repair made.
// An older version is migrated: version 1 is the first form the game wrote, so a record
// that claims an older one is read as version 1.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/save_content_rules.h"
#include "game/save/save_data.h"

namespace lantern {

// A slot holds one game's state, a few kilobytes; a file this large is not a slot.
inline constexpr std::size_t LARGEST_SLOT_FILE = 16u << 20;

struct SaveRecordRead {
    bool ok = false;
    SaveData record;                   // in range when ok
    std::string error;                 // why the file was refused
    std::vector<std::string> repairs;  // "<field>: <what was wrong and what was done>"
};

// Reads a slot file's text (scrambled with `key` when `scrambled`).
SaveRecordRead ReadSaveRecordText(std::string_view fileText, bool scrambled, std::string_view key,
                                  const SaveContentRules& rules = {});
// Reads the file at `path`; anything but a regular file of at most LARGEST_SLOT_FILE
// bytes is refused with the reason.
SaveRecordRead ReadSaveRecordFile(const std::filesystem::path& path, bool scrambled,
                                  std::string_view key, const SaveContentRules& rules = {});

}  // namespace lantern
