#pragma once
// ToolSpawner: the one owner of the player's tools in the scene.  It keeps the tools
// (ToolModel: the table, the owned ids, durability, cracks, repair offers, new-tool
// flags), opens the repair offer when a crackable tool breaks, and shows the tools in
// the paged tool list of the bottom menu (three per page).  It answers the story's
// ToolQueries and carries the tools in the save record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_part.h"
#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/core/gameplay_mode.h"
#include "game/core/save_participant.h"
#include "game/core/session_partners.h"
#include "game/core/tool_queries.h"
#include "game/party/menu_button.h"
#include "game/party/tool_model.h"
#include "game/save/save_data.h"
#include "game/story/tool_data.h"

namespace lantern {

class ToolSpawner : public ScenePart<ToolSpawner>, public ToolQueries, public SaveParticipant {
    ToolModel model_;  // first: the members below refer into it

public:
    static constexpr int32_t MAX_REPAIR_COUNT = ToolModel::MAX_REPAIR_COUNT;
    static constexpr int32_t TOOLS_PER_PAGE = 3;

    // ---- Scene configuration
    MenuButton toolButton;
    Ref<Node> listContainer;  // shown while the list is open; holds the cells
    Ref<Node> cellParent;     // where cells go; the list container when unset
    std::string gridCellTemplate = "Prefabs/ToolGridCell";
    std::string repairPanelTemplate = "Prefabs/ToolRepairPanel";
    // What the list shows while no tool is owned, so it never looks broken; nothing when
    // empty or not registered.
    std::string emptyStateTemplate;

    // Raised after a tool left the owned list.
    Event<const std::string&>& OnToolRemoved = model_.OnToolRemoved;
    Event<const std::string&>& ToolRemoved() override { return model_.OnToolRemoved; }

    // The tools themselves, without the list.
    ToolModel& Model() { return model_; }
    const ToolModel& Model() const { return model_; }

    // ---- Queries
    bool HasTool(std::string_view id) const override { return model_.HasTool(id); }
    const std::vector<std::string>& GetOwnedToolIDs() const override {
        return model_.GetOwnedToolIDs();
    }
    const std::vector<ToolRow>& GetAllTools() const { return model_.GetAllTools(); }
    const ToolRow* GetToolData(std::string_view id) const override {
        return model_.GetToolData(id);
    }
    float GetToolCurrentDurability(std::string_view id) const override {
        return model_.GetToolCurrentDurability(id);
    }
    int32_t GetToolRepairCount(std::string_view id) const { return model_.GetToolRepairCount(id); }
    bool IsRepairing(std::string_view id) const { return model_.IsRepairing(id); }
    int32_t CurrentPage() const { return currentToolPage_; }
    int32_t TotalPages() const override;
    bool HasNewTool() const { return model_.HasNewTool(); }
    bool IsNewTool(std::string_view id) const { return model_.IsNewTool(id); }
    bool IsListActive() const;

    // ---- Changes
    void AddTool(std::string_view id) override {
        if (model_.AddTool(id)) model_.MarkNewTool(id);
    }
    void RemoveTool(std::string_view id) override { model_.RemoveTool(id); }
    void SetToolCurrentDurability(std::string_view id, float value) {
        model_.SetToolCurrentDurability(id, value);
    }
    void ModifyToolCurrentDurability(std::string_view id, float delta) override {
        model_.ModifyToolCurrentDurability(id, delta);
    }
    void ShowRepairPanel(const std::string& id);
    void DestroyTool(const std::string& id) { model_.DestroyTool(id); }
    void MarkNewTool(std::string_view id) { model_.MarkNewTool(id); }
    void ClearNewToolFlags() { model_.ClearNewToolFlags(); }
    void UpdateRedDot();

    // ---- The list
    void ShowToolList(std::optional<int32_t> page = std::nullopt) override;
    void HideToolList();
    void SpawnToolExcel();
    void PageLeft();
    void PageRight();
    void SetButtonSelected(bool selected);
    void OnGameModeChanged(GameplayMode mode);

    // ---- Saves
    struct SaveSlice {
        std::vector<std::string> ownedToolIDs;
        std::vector<ToolState> toolStates;
    };
    SaveSlice CaptureForSaveData() const;
    void RestoreFromSaveData(const std::vector<std::string>& ids,
                             const std::vector<ToolState>& states);
    void ResetToNewGame();
    // The tools' part of the save record: ownedToolIDs and toolStates.
    void CaptureInto(SaveData& record) const override;
    uint64_t CaptureStamp() const override { return model_.SavedStateStamp(); }
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override { ResetToNewGame(); }

    // Replaces the tool table (read when the spawner is created); for tools and tests.
    void SetToolTable(std::vector<ToolRow> rows) { model_.SetToolTable(std::move(rows)); }

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override;

private:
    Node* CellParent() const;
    void RebuildListIfShown();
    void OnToolsChanged();

    int32_t currentToolPage_ = 0;
    Connection modeChanged_;
    Connection toolsChanged_;
    Connection newFlagsChanged_;
    // The story asks about the tools through this while the spawner lives.
    SessionPartners::Registration<ToolQueries> toolQueries_;
    SaveParticipants::Registration saveRole_;
};

}  // namespace lantern
