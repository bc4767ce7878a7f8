#include "game/story/character_data.h"

#include <string>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

std::optional<std::vector<CharacterData>> LoadCharacterTable() {
    std::optional<std::string> text = Resources::LoadText("Data/Character");
    if (!text) {
        Log::Error("找不到角色数据文件：Resources/Data/Character.json");
        return std::nullopt;
    }
    CharacterDataArray wrapper;
    JsonReader reader;
    if (!reader.ReadRecord("{\"items\":" + *text + "}", wrapper, JsonKeyMatch::Exact)) {
        Log::Error("角色数据解析失败：" + reader.Error());
        return std::nullopt;
    }
    reader.LogWarnings("Character.json");
    for (CharacterData& row : wrapper.items) {
        // Stored HP is never negative; a negative start would also hide the protagonist's
        // next fall to 0 from the death check, which looks for a fall from above 0.
        if (row.hp < 0) {
            Log::Warning("角色 " + row.name + " (ID: " + row.id + ") 的 hp 为负数（" +
                         std::to_string(row.hp) + "），按 0 处理");
            row.hp = 0;
        }
        const std::string path = CHARACTER_HEADSHOT_FOLDER + row.id;
        if (Resources::FindPicture(path)) {
            row.portrait = path;
        } else {
            Log::Warning("角色 " + row.name + " (ID: " + row.id +
                         ") 的头像加载失败，路径: " + path);
        }
    }
    return std::move(wrapper.items);
}

}  // namespace lantern
