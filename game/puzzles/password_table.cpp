/*
 * Loads the code lock table from a text resource, parses the whole array and picks one row by id;
 * no table, bad JSON and an unknown id all give nullopt.
 */
#include "game/puzzles/password_table.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

std::optional<PasswordPuzzleData> LoadPuzzleData(std::string_view puzzleId) {
    const std::optional<std::string> text = Resources::LoadText(PASSWORD_TABLE_RESOURCE);
    if (!text) {
        Log::Error("未找到密码表文件：Resources/Data/PasswordTable.json");
        return std::nullopt;
    }
    JsonReader reader;
    std::vector<PasswordPuzzleData> rows;
    if (!reader.ReadArray(*text, rows, JsonKeyMatch::IgnoreAsciiCase)) {
        Log::Error("解析密码表JSON失败：" + reader.Error());
        return std::nullopt;
    }
    reader.LogWarnings("PasswordTable.json");
    for (PasswordPuzzleData& row : rows) {
        // rows is local, so the match is moved out; returning at once means the emptied row is not
        // looked at again.
        if (row.id == puzzleId) return std::move(row);
    }
    return std::nullopt;
}

}  // namespace lantern
