#pragma once
// ToolModel: the player's tools without any view: the tool table, the owned ids in
// order of acquisition, each tool's durability and repair count, the tools whose
// repair offer is open and the new-tool flags.  ToolSpawner owns one and shows it.
//
// A tool loses durability when used; at 0 it either breaks for good or, when its row
// says it can crack (or it has no row), is handed to OnBreakWithRepair, which offers a
// repair (durability back to 1, one more crack).  After MAX_REPAIR_COUNT cracks the
// next break destroys it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "game/core/change_stamp.h"
#include "game/story/tool_data.h"

namespace lantern {

struct ToolState;

class ToolModel {
public:
    static constexpr int32_t MAX_REPAIR_COUNT = 3;

    // Raised after a tool left the owned list.
    Event<const std::string&> OnToolRemoved;
    // Raised after the owned tools, their durability or their cracks changed.
    Event<> OnChanged;
    // Raised when the new-tool flags change (the red dot follows them).
    Event<> OnNewFlagsChanged;
    // A tool that may be repaired broke; without a handler it is destroyed.
    std::function<void(const std::string&)> OnBreakWithRepair;

    // ---- The table
    void SetToolTable(std::vector<ToolRow> rows) { allTools_ = std::move(rows); }
    const std::vector<ToolRow>& GetAllTools() const { return allTools_; }
    const ToolRow* GetToolData(std::string_view id) const;

    // ---- Queries
    bool HasTool(std::string_view id) const;
    const std::vector<std::string>& GetOwnedToolIDs() const { return ownedToolIDs_; }
    float GetToolCurrentDurability(std::string_view id) const;
    int32_t GetToolRepairCount(std::string_view id) const;
    bool IsRepairing(std::string_view id) const;
    bool HasNewTool() const { return !newToolIDs_.empty(); }
    bool IsNewTool(std::string_view id) const;

    // ---- Changes
    // Appends an id not owned yet (also one without a row); true when it did.
    bool AddTool(std::string_view id);
    // False when the tool is not owned or its repair offer is open (it stays).
    bool RemoveTool(std::string_view id);
    void DestroyTool(const std::string& id);
    void SetToolCurrentDurability(std::string_view id, float value);
    void ModifyToolCurrentDurability(std::string_view id, float delta);
    void MarkNewTool(std::string_view id);
    void ClearNewToolFlags();
    // The repair offer of a tool opens or closes.
    void SetRepairing(const std::string& id, bool repairing);
    // A repair went through: one more crack, durability 1 whatever the maximum.
    void CompleteRepair(const std::string& id);

    // ---- New game, capture and restore
    void ResetToNewGame();
    void CaptureForSaveData(std::vector<std::string>& ids, std::vector<ToolState>& states) const;
    void RestoreFromSaveData(const std::vector<std::string>& ids,
                             const std::vector<ToolState>& states);
    // Renewed with every change of what CaptureForSaveData writes.
    uint64_t SavedStateStamp() const { return savedState_.Value(); }

private:
    void RemoveEveryTool();

    std::vector<ToolRow> allTools_;
    std::vector<std::string> ownedToolIDs_;
    std::unordered_map<std::string, float> toolCurrentDurability_;
    std::unordered_map<std::string, int32_t> toolRepairCount_;
    std::unordered_set<std::string> repairingTools_;
    std::unordered_set<std::string> newToolIDs_;
    ChangeStamp savedState_;  // the owned ids, durability and cracks
};

}  // namespace lantern
