/*
 * Single-tool changes here follow one path: write the containers keyed by tool id, renew
 * savedState_, then raise OnChanged, so listeners read the finished state.
 * SetToolCurrentDurability decides when a tool breaks and passes it to OnBreakWithRepair or
 * DestroyTool. While a repair offer is open, the id in repairingTools_ blocks removal and further
 * loss, until CompleteRepair or SetRepairing clears it. Restoring empties the model and replays
 * the saved tools through AddTool and the durability setter, so events and breaks occur as they do
 * in play.
 */
#include "game/party/tool_model.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "game/core/saturating.h"
#include "game/save/save_data.h"

namespace lantern {

// ---- Queries

const ToolRow* ToolModel::GetToolData(std::string_view id) const {
    // The first row wins if an id occurs twice. The returned pointer points into allTools_, so it
    // must not be kept across SetToolTable.
    for (const ToolRow& row : allTools_) {
        if (row.ToolID == id) return &row;
    }
    return nullptr;
}

bool ToolModel::HasTool(std::string_view id) const {
    return std::find(ownedToolIDs_.begin(), ownedToolIDs_.end(), id) != ownedToolIDs_.end();
}

float ToolModel::GetToolCurrentDurability(std::string_view id) const {
    // The map's default hash takes only a std::string, so the view is copied into a key for the
    // lookup.
    auto it = toolCurrentDurability_.find(std::string(id));
    if (it == toolCurrentDurability_.end()) {
        Log::Warning("道具 " + std::string(id) + " 不在拥有列表中");
        return 0;
    }
    return it->second;
}

int32_t ToolModel::GetToolRepairCount(std::string_view id) const {
    auto it = toolRepairCount_.find(std::string(id));
    return it == toolRepairCount_.end() ? 0 : it->second;
}

bool ToolModel::IsRepairing(std::string_view id) const {
    return repairingTools_.contains(std::string(id));
}

bool ToolModel::IsNewTool(std::string_view id) const {
    return newToolIDs_.contains(std::string(id));
}

// ---- Adding and removing

bool ToolModel::AddTool(std::string_view id) {
    if (HasTool(id)) return false;
    const std::string key(id);
    ownedToolIDs_.push_back(key);
    // An id without a row gets no durability entry: reading it then logs a warning and gives 0,
    // and the setter ignores it.
    if (const ToolRow* row = GetToolData(id)) toolCurrentDurability_[key] = MaxDurabilityOf(*row);
    toolRepairCount_[key] = 0;
    savedState_.Renew();
    OnChanged.Invoke();
    return true;
}

bool ToolModel::RemoveTool(std::string_view id) {
    auto it = std::find(ownedToolIDs_.begin(), ownedToolIDs_.end(), id);
    if (it == ownedToolIDs_.end()) return false;
    // Copied before the erase, because id may be a view of the very string that leaves
    // ownedToolIDs_.
    const std::string key(id);
    if (IsRepairing(id)) {
        Log::Warning("[ToolSpawner] 工具 " + key + " 正在修补中，暂时无法移除");
        return false;
    }
    ownedToolIDs_.erase(it);
    toolCurrentDurability_.erase(key);
    toolRepairCount_.erase(key);
    savedState_.Renew();
    OnChanged.Invoke();
    OnToolRemoved.Invoke(key);
    return true;
}

// RemoveTool refuses a tool whose repair offer is open, so a caller ending an offer clears it with
// SetRepairing first.
void ToolModel::DestroyTool(const std::string& id) {
    RemoveTool(id);
    Log::Info("工具 " + id + " 已损毁消失");
}

// ---- Durability, breaking and repair

void ToolModel::SetToolCurrentDurability(std::string_view id, float value) {
    const std::string key(id);
    auto it = toolCurrentDurability_.find(key);
    if (it == toolCurrentDurability_.end()) {
        Log::Warning("道具 " + key + " 不在拥有列表中");
        return;
    }
    // With an offer open the value may rise but not fall, so the same break cannot be lowered
    // further while the player decides.
    if (IsRepairing(id) && value < it->second) {
        Log::Warning("[ToolSpawner] 工具 " + key + " 正在修补，忽略耐久减少操作");
        return;
    }
    const ToolRow* row = GetToolData(id);
    const float maximum = row ? MaxDurabilityOf(*row) : 1.0f;
    // std::clamp needs low <= high; a negative maximum from the table clamps to 0.
    const float clamped = std::max(0.0f, std::min(value, maximum));
    // Only the step from above 0 down to 0 is a break. A tool at 3 changed by -4 asks for -1, is
    // clamped to 0 and breaks; setting 0 again on a tool already at 0 just stores it.
    if (clamped <= 0 && it->second > 0) {
        it->second = 0;
        savedState_.Renew();
        OnChanged.Invoke();
        // Listeners have already seen durability 0 here. A tool without a row also goes to the
        // handler, if one is set.
        if ((!row || row->IsCracked) && OnBreakWithRepair) {
            OnBreakWithRepair(key);
        } else {
            DestroyTool(key);
        }
        return;
    }
    it->second = clamped;
    savedState_.Renew();
    OnChanged.Invoke();
}

void ToolModel::ModifyToolCurrentDurability(std::string_view id, float delta) {
    auto it = toolCurrentDurability_.find(std::string(id));
    // Unlike the setter, this ignores an unknown id without a warning.
    if (it == toolCurrentDurability_.end()) return;
    SetToolCurrentDurability(id, it->second + delta);
}

void ToolModel::SetRepairing(const std::string& id, bool repairing) {
    if (repairing) {
        repairingTools_.insert(id);
    } else {
        repairingTools_.erase(id);
    }
}

void ToolModel::CompleteRepair(const std::string& id) {
    auto durability = toolCurrentDurability_.find(id);
    Log::Info(FormatText("[ToolSpawner] 修补前 - 工具ID:{0}, 耐久:{1}, 修补次数:{2}", id,
                         durability == toolCurrentDurability_.end() ? 0.0f : durability->second,
                         GetToolRepairCount(id)));
    const int32_t count = SaturatingAdd(GetToolRepairCount(id), 1);
    toolRepairCount_[id] = count;
    // Written directly, not through the setter, so a table maximum below 1 does not cut it and no
    // break can follow.
    toolCurrentDurability_[id] = 1;
    // The offer closes before OnChanged, so listeners can lower or remove the tool again.
    repairingTools_.erase(id);
    savedState_.Renew();
    OnChanged.Invoke();
    Log::Info(FormatText("[ToolSpawner] 修补后 - 工具ID:{0}, 耐久:1, 修补次数:{1}", id, count));
}

// ---- New-tool flags

void ToolModel::MarkNewTool(std::string_view id) {
    // An id that is not owned is not flagged, so AddTool has to come first; the event is raised
    // either way.
    if (HasTool(id)) newToolIDs_.insert(std::string(id));
    OnNewFlagsChanged.Invoke();
}

void ToolModel::ClearNewToolFlags() {
    newToolIDs_.clear();
    OnNewFlagsChanged.Invoke();
}

// ---- New game, capture and restore

void ToolModel::RemoveEveryTool() {
    // Open offers are dropped first, since RemoveTool would otherwise keep those tools. The loop
    // then walks a copy because each removal shortens ownedToolIDs_.
    repairingTools_.clear();
    // Each removal is announced, so whatever holds a tool lets it go.
    const std::vector<std::string> owned = ownedToolIDs_;
    for (const std::string& id : owned)
        RemoveTool(id);
}

void ToolModel::ResetToNewGame() {
    RemoveEveryTool();
    toolCurrentDurability_.clear();
    toolRepairCount_.clear();
    savedState_.Renew();
}

void ToolModel::CaptureForSaveData(std::vector<std::string>& ids,
                                   std::vector<ToolState>& states) const {
    ids = ownedToolIDs_;
    states.clear();
    // One state per owned id, in the same order. An id without a durability entry is saved with 0.
    for (const std::string& id : ownedToolIDs_) {
        states.push_back({id, GetToolCurrentDurability(id), GetToolRepairCount(id)});
    }
}

void ToolModel::RestoreFromSaveData(const std::vector<std::string>& ids,
                                    const std::vector<ToolState>& states) {
    RemoveEveryTool();
    toolRepairCount_.clear();
    for (const std::string& id : ids) {
        // Each restored tool starts at its maximum with no cracks and is flagged new.
        AddTool(id);
        MarkNewTool(id);
        // The first matching state counts. A tool with no saved state keeps its maximum durability
        // and zero cracks.
        auto state = std::find_if(states.begin(), states.end(),
                                  [&](const ToolState& s) { return s.toolID == id; });
        if (state == states.end()) continue;
        if (!GetToolData(id)) {
            // A tool the story no longer has (a save of an earlier version): it has no
            // maximum to clamp to and is never shown or used, so it keeps what was saved
            // and a later story that knows it again finds it as it was.
            toolCurrentDurability_[id] = state->currentDurability;
            toolRepairCount_[id] = state->repairCount;
            continue;
        }
        // The setter fits the saved value to the present table: a saved 8 with a maximum of 5
        // becomes 5.
        SetToolCurrentDurability(id, state->currentDurability);
        // A saved 0 counts as a break and may have destroyed the tool just now.
        if (HasTool(id)) toolRepairCount_[id] = state->repairCount;
    }
    // Repair counts and the state of tools without a row were written directly, so the stamp is
    // renewed once more after the loop.
    savedState_.Renew();
}

}  // namespace lantern
