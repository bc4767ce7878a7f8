/*
 * Loads the information table in two steps: ReadInfoTable returns rows or a reason for having
 * none, and LoadInfoTable logs that reason.
 */
#include "game/story/info_data.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

std::vector<InfoItem> ReadInfoTable(std::string* problem) {
    auto fail = [problem](std::string text) {
        if (problem) *problem = std::move(text);
        return std::vector<InfoItem>{};
    };
    std::optional<std::string> text = Resources::LoadText("Data/Info");
    if (!text) return fail("找不到信息数据文件：Resources/Data/Info.json");
    // A file that holds nothing (or only a literal null) gives no record to read.
    const auto first = text->find_first_not_of(" \t\r\n");
    // Only the four characters after leading whitespace are compared; a shorter text is compared
    // as far as it goes.
    if (first == std::string::npos || text->compare(first, 4, "null") == 0) {
        return fail("JSON 解析失败，wrapper 为 null");
    }
    InfoItemList list;
    JsonReader reader;
    if (!reader.ReadRecord(*text, list, JsonKeyMatch::Exact)) {
        return fail("解析信息JSON失败：" + reader.Error());
    }
    return std::move(list.items);
}

std::vector<InfoItem> LoadInfoTable() {
    std::string problem;
    std::vector<InfoItem> rows = ReadInfoTable(&problem);
    // The text, not the row count, marks failure: a valid file with no items logs nothing.
    if (!problem.empty()) Log::Error(problem);
    return rows;
}

}  // namespace lantern
