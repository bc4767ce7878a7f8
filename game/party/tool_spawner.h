#pragma once
// ToolSpawner: the one owner of the player's tools: the tool table, the owned ids in
// order of acquisition, each tool's durability and repair count, the tools whose repair
// offer is open, the new-tool flags behind the tool button's red dot, and the paged tool
// list of the bottom menu (three tools per page).
//
// A tool loses durability when used; at 0 it either breaks for good or, when its row
// says it can crack, offers one repair through a rewarded video (durability back to 1,
// one more crack).  After MAX_REPAIR_COUNT cracks the next break destroys it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "game/core/gameplay_mode.h"
#include "game/party/menu_button.h"
#include "game/party/tool_data.h"
#include "game/core/collaborator.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class ToolSpawner : public SingleInstance<ToolSpawner>, public ToolQueries {
public:
    static constexpr int32_t MAX_REPAIR_COUNT = 3;
    static constexpr int32_t TOOLS_PER_PAGE = 3;

    // ---- Scene configuration
    MenuButton toolButton;
    Ref<Node> listContainer;  // shown while the list is open; holds the cells
    Ref<Node> cellParent;     // where cells go; the list container when unset
    std::string gridCellTemplate = "Prefabs/ToolGridCell";
    std::string repairPanelTemplate = "Prefabs/ToolRepairPanel";

    // Raised after a tool left the owned list.
    Event<const std::string&> OnToolRemoved;

    // ---- Queries
    bool HasTool(std::string_view id) const override;
    const std::vector<std::string>& GetOwnedToolIDs() const { return ownedToolIDs_; }
    const std::vector<ToolRow>& GetAllTools() const { return allTools_; }
    const ToolRow* GetToolData(std::string_view id) const;
    float GetToolCurrentDurability(std::string_view id) const;
    int32_t GetToolRepairCount(std::string_view id) const;
    bool IsRepairing(std::string_view id) const;
    int32_t CurrentPage() const { return currentToolPage_; }
    int32_t TotalPages() const;
    bool HasNewTool() const { return !newToolIDs_.empty(); }
    bool IsNewTool(std::string_view id) const;
    bool IsListActive() const;

    // ---- Changes
    void AddTool(std::string_view id);
    void RemoveTool(std::string_view id);
    void SetToolCurrentDurability(std::string_view id, float value);
    void ModifyToolCurrentDurability(std::string_view id, float delta);
    void ShowRepairPanel(const std::string& id);
    void DestroyTool(const std::string& id);
    void MarkNewTool(std::string_view id);
    void ClearNewToolFlags();
    void UpdateRedDot();

    // ---- The list
    void ShowToolList(std::optional<int32_t> page = std::nullopt);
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

    // Replaces the tool table (loaded when the spawner starts); for tools and tests.
    void SetToolTable(std::vector<ToolRow> rows) {
        allTools_ = std::move(rows);
        tableLoaded_ = true;
    }

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override;

private:
    Node* CellParent() const;
    void RebuildListIfShown();
    void OnRepairSucceeded(const std::string& id);

    std::vector<ToolRow> allTools_;
    bool tableLoaded_ = false;
    std::vector<std::string> ownedToolIDs_;
    std::unordered_map<std::string, float> toolCurrentDurability_;
    std::unordered_map<std::string, int32_t> toolRepairCount_;
    std::unordered_set<std::string> repairingTools_;
    std::unordered_set<std::string> newToolIDs_;
    int32_t currentToolPage_ = 0;
    Connection modeChanged_;
    // The story asks about the tools through this while the spawner lives.
    Collaborator<ToolQueries>::Registration toolQueries_;
};

}  // namespace lantern
