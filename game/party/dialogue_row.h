#pragma once
// One line of the dialogue table ("Data/dialogues"), read under its Chinese keys.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct DialogueRow {
    std::string DialogueID;
    std::string TimePhase;
    std::string EventID;  // empty: a general line
    std::string CharacterID;
    std::string Text;
    std::string Expression;
};

template <>
struct JsonFields<DialogueRow> {
    static constexpr auto fields = std::tuple{
        Field("对话ID", &DialogueRow::DialogueID), Field("时间阶段", &DialogueRow::TimePhase),
        Field("事件ID", &DialogueRow::EventID),    Field("角色ID", &DialogueRow::CharacterID),
        Field("文本", &DialogueRow::Text),         Field("表情", &DialogueRow::Expression),
    };
};

struct DialogueDataArray {
    std::vector<DialogueRow> items;
};

}  // namespace lantern
