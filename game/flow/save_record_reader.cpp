#include "game/flow/save_record_reader.h"

#include <cstdint>
#include <optional>

#include "engine/json/json_reader.h"
#include "engine/storage/file_read.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "game/flow/save_record_repairs.h"
#include "game/save/save_codec.h"

namespace lantern {
namespace {

// The numbers of a record as the file writes them, wider than the record's own fields:
// a version of 2^31 is named as it is, and a durability beyond the float range is told
// from a saved 0.
struct ToolStateNumbers {
    std::optional<double> currentDurability;
};
struct SaveNumbers {
    std::optional<int64_t> version;
    std::vector<ToolStateNumbers> toolStates;
};

}  // namespace

template <>
struct JsonFields<ToolStateNumbers> {
    static constexpr auto fields =
        std::tuple{Field("currentDurability", &ToolStateNumbers::currentDurability)};
};

template <>
struct JsonFields<SaveNumbers> {
    static constexpr auto fields = std::tuple{
        Field("version", &SaveNumbers::version),
        Field("toolStates", &SaveNumbers::toolStates),
    };
};

namespace {

// A scrambled slot is unscrambled through UTF-16, so text that is not UTF-8 was never
// written by the game (a file cut inside a character, or no text at all).
bool IsUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t c = DecodeUtf8(text, pos);
        if (c == REPLACEMENT_CHARACTER && text.substr(start, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

SaveRecordRead Refused(std::string error) {
    SaveRecordRead read;
    read.error = std::move(error);
    return read;
}

}  // namespace

SaveRecordRead ReadSaveRecordText(std::string_view fileText, bool scrambled, std::string_view key,
                                  const SaveContentRules& rules) {
    if (fileText.empty()) return Refused("文件是空的");
    if (!IsUtf8(fileText)) return Refused("不是 UTF-8 文本，不是存档文件");
    const std::string json = DecodeSlotText(fileText, scrambled, key);
    JsonReader reader;
    SaveRecordRead read;
    if (!reader.ReadRecord(json, read.record, JsonKeyMatch::Exact))
        return Refused("不是存档记录（密钥不对，或不是存档文件）: " + reader.Error());
    const std::vector<std::string> refusedValues = reader.Warnings();
    SaveNumbers numbers;
    // The same text parsed a moment ago: this read cannot fail.
    if (!reader.ReadRecord(json, numbers, JsonKeyMatch::Exact)) return Refused(reader.Error());

    const int64_t version = numbers.version.value_or(read.record.version);
    if (version > SaveData::CURRENT_VERSION)
        return Refused(FormatText("存档版本是 {0}，比这个游戏能读的版本 {1} 新", version,
                                  SaveData::CURRENT_VERSION));
    // Read back, a record the game wrote gives its own text again: otherwise values were
    // missing, extra, out of order or of a kind the reader had to convert or leave out.
    if (SerializeSaveData(read.record) != json)
        read.repairs.push_back(
            "文件不是游戏自己写出的格式（字段缺失、多余、顺序不对或类型不对），按读到的内容读取");
    for (const std::string& refused : refusedValues)
        read.repairs.push_back(refused + "，按缺省值读取");
    if (version < SaveData::CURRENT_VERSION) {
        read.repairs.push_back(FormatText("version: {0} 早于最早的版本 {1}，按版本 {1} 读取",
                                          version, SaveData::CURRENT_VERSION));
        read.record.version = SaveData::CURRENT_VERSION;
    }

    std::vector<std::optional<double>> durabilities;
    for (const ToolStateNumbers& state : numbers.toolStates)
        durabilities.push_back(state.currentDurability);
    RepairSaveRecord(read.record, durabilities, rules, read.repairs);
    read.ok = true;
    return read;
}

SaveRecordRead ReadSaveRecordFile(const std::filesystem::path& path, bool scrambled,
                                  std::string_view key, const SaveContentRules& rules) {
    const BoundedRead bytes = ReadFileUpTo(path, LARGEST_SLOT_FILE);
    if (!bytes.bytes) return Refused(bytes.error);
    return ReadSaveRecordText(*bytes.bytes, scrambled, key, rules);
}

}  // namespace lantern
