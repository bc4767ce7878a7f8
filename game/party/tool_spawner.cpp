#include "game/party/tool_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "game/core/gameplay_mode_source.h"
#include "game/core/saturating.h"
#include "game/party/paging.h"
#include "game/party/panel_contracts.h"
#include "game/party/ui_lookup.h"

namespace lantern {

void ToolSpawner::AwakeInstance() {
    toolQueries_ = Collaborator<ToolQueries>::Register(this);
    toolButton.RememberNormalSprite();
}

void ToolSpawner::Start() {
    if (!toolButton.Bind([this] { ShowToolList(); })) Log::Error("道具按钮未赋值！");
    if (!tableLoaded_) SetToolTable(LoadToolTable());
    HideToolList();
    modeChanged_ = GameplayModeSource::SubscribeModeChanged(
        [this](GameplayMode mode) { OnGameModeChanged(mode); });
}

void ToolSpawner::OnDestroyInstance() {
    modeChanged_.Disconnect();
    toolQueries_.Withdraw();
}

// ---- Queries

bool ToolSpawner::HasTool(std::string_view id) const {
    return std::find(ownedToolIDs_.begin(), ownedToolIDs_.end(), id) != ownedToolIDs_.end();
}

const ToolRow* ToolSpawner::GetToolData(std::string_view id) const {
    for (const ToolRow& row : allTools_) {
        if (row.ToolID == id) return &row;
    }
    return nullptr;
}

float ToolSpawner::GetToolCurrentDurability(std::string_view id) const {
    auto it = toolCurrentDurability_.find(std::string(id));
    if (it == toolCurrentDurability_.end()) {
        Log::Warning("道具 " + std::string(id) + " 不在拥有列表中");
        return 0;
    }
    return it->second;
}

int32_t ToolSpawner::GetToolRepairCount(std::string_view id) const {
    auto it = toolRepairCount_.find(std::string(id));
    return it == toolRepairCount_.end() ? 0 : it->second;
}

bool ToolSpawner::IsRepairing(std::string_view id) const {
    return repairingTools_.contains(std::string(id));
}

bool ToolSpawner::IsNewTool(std::string_view id) const {
    return newToolIDs_.contains(std::string(id));
}

int32_t ToolSpawner::TotalPages() const {
    return PageCount(ownedToolIDs_.size(), TOOLS_PER_PAGE);
}

// ---- Adding and removing

void ToolSpawner::AddTool(std::string_view id) {
    if (HasTool(id)) return;
    const std::string key(id);
    ownedToolIDs_.push_back(key);
    if (const ToolRow* row = GetToolData(id)) toolCurrentDurability_[key] = MaxDurabilityOf(*row);
    toolRepairCount_[key] = 0;
    if (currentToolPage_ >= TotalPages()) currentToolPage_ = std::max(0, TotalPages() - 1);
    RebuildListIfShown();
    MarkNewTool(id);
}

void ToolSpawner::RemoveTool(std::string_view id) {
    auto it = std::find(ownedToolIDs_.begin(), ownedToolIDs_.end(), id);
    if (it == ownedToolIDs_.end()) return;
    const std::string key(id);
    if (IsRepairing(id)) {
        Log::Warning("[ToolSpawner] 工具 " + key + " 正在修补中，暂时无法移除");
        return;
    }
    ownedToolIDs_.erase(it);
    toolCurrentDurability_.erase(key);
    toolRepairCount_.erase(key);
    if (ownedToolIDs_.empty()) {
        currentToolPage_ = 0;
    } else if (currentToolPage_ >= TotalPages()) {
        currentToolPage_ = TotalPages() - 1;
    }
    RebuildListIfShown();
    OnToolRemoved.Invoke(key);
}

void ToolSpawner::DestroyTool(const std::string& id) {
    RemoveTool(id);
    Log::Info("工具 " + id + " 已损毁消失");
}

// ---- Durability, breaking and repair

void ToolSpawner::SetToolCurrentDurability(std::string_view id, float value) {
    const std::string key(id);
    auto it = toolCurrentDurability_.find(key);
    if (it == toolCurrentDurability_.end()) {
        Log::Warning("道具 " + key + " 不在拥有列表中");
        return;
    }
    if (IsRepairing(id) && value < it->second) {
        Log::Warning("[ToolSpawner] 工具 " + key + " 正在修补，忽略耐久减少操作");
        return;
    }
    const ToolRow* row = GetToolData(id);
    const float maximum = row ? MaxDurabilityOf(*row) : 1.0f;
    // std::clamp needs low <= high; a negative maximum from the table clamps to 0.
    const float clamped = std::max(0.0f, std::min(value, maximum));
    if (clamped <= 0 && it->second > 0) {
        it->second = 0;
        if (!row || row->IsCracked) {
            ShowRepairPanel(key);
        } else {
            DestroyTool(key);
        }
        return;
    }
    it->second = clamped;
}

void ToolSpawner::ModifyToolCurrentDurability(std::string_view id, float delta) {
    auto it = toolCurrentDurability_.find(std::string(id));
    if (it == toolCurrentDurability_.end()) return;
    SetToolCurrentDurability(id, it->second + delta);
}

void ToolSpawner::ShowRepairPanel(const std::string& id) {
    if (!Templates::Has(repairPanelTemplate)) {
        Log::Error("RepairPanelPrefab 未赋值，直接销毁工具");
        DestroyTool(id);
        return;
    }
    if (IsRepairing(id)) {
        Log::Info("[ToolSpawner] 工具 " + id + " 已存在修补面板，忽略重复请求");
        return;
    }
    const ToolRow* row = GetToolData(id);
    if (!row || GetToolRepairCount(id) >= MAX_REPAIR_COUNT) {
        DestroyTool(id);
        return;
    }
    repairingTools_.insert(id);
    Node* root = FindMainUiRoot(GetNode());
    Node* panel = Templates::Instantiate(repairPanelTemplate, root ? root : GetNode());
    auto* controller = panel ? panel->GetComponent<ToolRepairPanelSetup>() : nullptr;
    if (!controller) {
        Log::Error("修补面板缺少 ToolRepairPanelController 组件");
        // A panel that cannot be driven would cover the screen for good.
        if (panel) panel->Destroy();
        repairingTools_.erase(id);
        DestroyTool(id);
        return;
    }
    Ref<ToolSpawner> self(this);
    auto onCancel = [self, id] {
        if (!self) return;
        self->repairingTools_.erase(id);
        self->DestroyTool(id);
    };
    auto onSuccess = [self, id] {
        if (self) self->OnRepairSucceeded(id);
    };
    controller->Setup(row->Name, GetToolRepairCount(id), onCancel, onSuccess);
}

void ToolSpawner::OnRepairSucceeded(const std::string& id) {
    auto durability = toolCurrentDurability_.find(id);
    Log::Info(FormatText("[ToolSpawner] 修补前 - 工具ID:{0}, 耐久:{1}, 修补次数:{2}", id,
                         durability == toolCurrentDurability_.end() ? 0.0f : durability->second,
                         GetToolRepairCount(id)));
    const int32_t count = SaturatingAdd(GetToolRepairCount(id), 1);
    toolRepairCount_[id] = count;
    toolCurrentDurability_[id] = 1;
    repairingTools_.erase(id);
    RebuildListIfShown();
    Log::Info(FormatText("[ToolSpawner] 修补后 - 工具ID:{0}, 耐久:1, 修补次数:{1}", id, count));
}

// ---- New-tool flags

void ToolSpawner::MarkNewTool(std::string_view id) {
    if (HasTool(id)) newToolIDs_.insert(std::string(id));
    UpdateRedDot();
}

void ToolSpawner::ClearNewToolFlags() {
    newToolIDs_.clear();
    UpdateRedDot();
}

void ToolSpawner::UpdateRedDot() {
    toolButton.SetRedDot(!newToolIDs_.empty());
}

void ToolSpawner::SetButtonSelected(bool selected) {
    toolButton.SetSelected(selected);
}

// ---- Saves

ToolSpawner::SaveSlice ToolSpawner::CaptureForSaveData() const {
    SaveSlice slice;
    slice.ownedToolIDs = ownedToolIDs_;
    for (const std::string& id : ownedToolIDs_) {
        slice.toolStates.push_back({id, GetToolCurrentDurability(id), GetToolRepairCount(id)});
    }
    return slice;
}

void ToolSpawner::RestoreFromSaveData(const std::vector<std::string>& ids,
                                      const std::vector<ToolState>& states) {
    repairingTools_.clear();
    const std::vector<std::string> owned = ownedToolIDs_;
    for (const std::string& id : owned)
        RemoveTool(id);
    toolRepairCount_.clear();
    currentToolPage_ = 0;
    for (const std::string& id : ids) {
        AddTool(id);
        auto state = std::find_if(states.begin(), states.end(),
                                  [&](const ToolState& s) { return s.toolID == id; });
        if (state == states.end()) continue;
        SetToolCurrentDurability(id, state->currentDurability);
        // A saved 0 counts as a break and may have destroyed the tool just now.
        if (HasTool(id)) toolRepairCount_[id] = state->repairCount;
    }
    RebuildListIfShown();
}

void ToolSpawner::ResetToNewGame() {
    repairingTools_.clear();
    const std::vector<std::string> owned = ownedToolIDs_;
    for (const std::string& id : owned)
        RemoveTool(id);
    toolCurrentDurability_.clear();
    toolRepairCount_.clear();
    currentToolPage_ = 0;
    HideToolList();
}

}  // namespace lantern
