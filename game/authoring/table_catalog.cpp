#include "game/authoring/table_catalog.h"

#include "game/authoring/lint_content.h"

namespace lantern {

const std::vector<TableEntry>& TableCatalog() {
    static const std::vector<TableEntry> tables = [] {
        using L = TableLayout;
        return std::vector<TableEntry>{
            {"Data/events.json", "events", L::Sheets, "", ShapeOf<EventRow>(), "事件ID", true},
            {"Data/rewards.json", "rewards", L::Rows, "", ShapeOf<RewardRow>(), "奖励ID", true},
            {"Data/Character.json", "Character", L::Rows, "", ShapeOf<CharacterData>(), "id",
             false},
            {"Data/Tools.json", "Tools", L::Rows, "", ShapeOf<ToolRow>(), "工具ID", false},
            {"Data/Info.json", "Info", L::Wrapped, "items", ShapeOf<InfoItem>(), "id", false},
            {"Data/dialogues.json", "dialogues", L::Rows, "", ShapeOf<DialogueRow>(), "对话ID",
             false},
            {"Data/texts.json", "texts", L::Rows, "", ShapeOf<SimpleTextRow>(), "ID", true},
            {"Data/PasswordTable.json", "PasswordTable", L::Rows, "", ShapeOf<PasswordPuzzleData>(),
             "id", true},
            {"Data/InferenceData.json", "InferenceData", L::Rows, "", ShapeOf<InferenceRow>(),
             "Logic_ID", false},
            {"Data/InferenceInfo.json", "InferenceInfo", L::Rows, "", ShapeOf<InferenceInfoRow>(),
             "Inf_ID", false},
            {"Data/InferenceFeedback.json", "InferenceFeedback", L::Rows, "",
             ShapeOf<InferenceFeedbackRow>(), "Logic_Group_ID", false},
            {"Data/InferenceOptions.json", "InferenceOptions", L::Rows, "",
             ShapeOf<InferenceOptionRow>(), "ChoiceId", true},
            {"Scenes/GameScene.json", "GameScene", L::Record, "", ShapeOf<GameSceneFile>(), "",
             false},
            {"Data/DeathTable.json", "DeathTable", L::Wrapped, "deaths", ShapeOf<DeathData>(),
             "deathId", false},
            {"Data/loadingConfig.json", "loadingConfig", L::Wrapped, "items",
             ShapeOf<LoadingConfigData>(), "id", false},
        };
    }();
    return tables;
}

}  // namespace lantern
