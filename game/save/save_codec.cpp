/*
 * Converts save records to JSON and back, and slot text to and from its scrambled form. Encoding
 * and decoding share EncryptDecrypt, since a second XOR with the same key undoes the first.
 * ConfiguredSaveKey supplies a key that is never taken from the settings unless it is non-empty
 * ASCII.
 */
#include "game/save/save_codec.h"

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "engine/storage/settings_store.h"
#include "engine/text/utf.h"

namespace lantern {

bool IsUsableSaveKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string ConfiguredSaveKey() {
    if (!SettingsStore::HasKey(SAVE_KEY_SETTING)) return std::string(DEFAULT_SAVE_KEY);
    std::string key = SettingsStore::GetString(SAVE_KEY_SETTING);
    if (IsUsableSaveKey(key)) return key;
    Log::Warning("存档密钥设置无效（须为非空 ASCII 文本），使用默认密钥");
    return std::string(DEFAULT_SAVE_KEY);
}

std::string EncryptDecrypt(std::string_view utf8, std::string_view key) {
    if (key.empty()) return std::string(utf8);
    // Pure ASCII needs no detour through UTF-16: its code units are its bytes.  The key
    // is ASCII, so the result stays ASCII and the byte XOR is the same operation.
    bool ascii = true;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        std::string out(utf8);
        // The key repeats over the text: 'A' (0x41) with 'k' (0x6B) gives '*' (0x2A), and '*' with
        // 'k' gives 'A' again.
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
        return out;
    }
    std::u16string units = Utf8ToUtf16(utf8);
    // An ASCII key changes only the low 7 bits of a unit. Surrogates therefore stay surrogates of
    // their kind, and a unit from 0x80 up stays there, so decoding takes this same branch.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] =
            static_cast<char16_t>(units[i] ^ static_cast<unsigned char>(key[i % key.size()]));
    return Utf16ToUtf8(units);
}

std::string SerializeSaveData(const SaveData& record) {
    return WriteJson(record);
}

bool ParseSaveData(std::string_view json, SaveData& out, std::string& error) {
    JsonReader reader;
    // Read into a separate record, so a failed parse leaves `out` untouched.
    SaveData read;
    if (!reader.ReadRecord(json, read, JsonKeyMatch::Exact)) {
        error = reader.Error();
        return false;
    }
    out = std::move(read);
    error.clear();
    return true;
}

std::string DecodeSlotText(std::string_view fileText, bool scrambled, std::string_view key) {
    return scrambled ? EncryptDecrypt(fileText, key) : std::string(fileText);
}

std::string EncodeSlotText(std::string_view json, bool scrambled, std::string_view key) {
    return scrambled ? EncryptDecrypt(json, key) : std::string(json);
}

}  // namespace lantern
