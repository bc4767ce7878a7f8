#pragma once
// The text of a slot file: the record as indented JSON, optionally scrambled by a
// repeating-key XOR over its UTF-16 code units.  Shared by the save manager and the
// lantern-save tool, so both read and write exactly the same files.
#include <string>
#include <string_view>

#include "game/save/save_data.h"

namespace lantern {

// The key files are scrambled with unless the settings name another.
inline constexpr std::string_view DEFAULT_SAVE_KEY = "Lantern-Yanshui17";
// The settings store key under which another key may be configured.
inline constexpr std::string_view SAVE_KEY_SETTING = "SaveEncryptionKey";

// A key the scrambling can use: not empty, every character below U+0080.  Only then does
// a scrambled surrogate stay a surrogate of its kind, so the text survives UTF-8.
bool IsUsableSaveKey(std::string_view key);
// The configured key when usable; otherwise the default (a configured but unusable key is
// reported once per call).
std::string ConfiguredSaveKey();

// The scrambling, both ways: code unit i of the UTF-16 form of `utf8` XOR code unit
// (i mod key length) of the key, back to UTF-8.  The key must be usable.
std::string EncryptDecrypt(std::string_view utf8, std::string_view key);

// The record's file form (two-space indentation, every field, null, 3.0 for whole floats,
// Chinese as itself), not scrambled.
std::string SerializeSaveData(const SaveData& record);
// Reads a record from plain JSON; false with the parser's message in `error`.  Missing
// keys keep their construction values, unknown keys are ignored.
bool ParseSaveData(std::string_view json, SaveData& out, std::string& error);

// The plain JSON of a file's text (unscrambled when `scrambled`), and the reverse.
std::string DecodeSlotText(std::string_view fileText, bool scrambled, std::string_view key);
std::string EncodeSlotText(std::string_view json, bool scrambled, std::string_view key);

}  // namespace lantern
