#include "game/party/info_data.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

std::vector<InfoItem> LoadInfoTable() {
    std::optional<std::string> text = Resources::LoadText("Data/Info");
    if (!text) {
        Log::Error("找不到信息数据文件：Resources/Data/Info.json");
        return {};
    }
    // A file that holds nothing (or only a literal null) gives no record to read.
    const auto first = text->find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text->compare(first, 4, "null") == 0) {
        Log::Error("JSON 解析失败，wrapper 为 null");
        return {};
    }
    InfoItemList list;
    JsonReader reader;
    if (!reader.ReadRecord(*text, list, JsonKeyMatch::Exact)) {
        Log::Error("解析信息JSON失败：" + reader.Error());
        return {};
    }
    return std::move(list.items);
}

}  // namespace lantern
