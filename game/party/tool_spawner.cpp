/*
 * Joins ToolModel to the scene: the model's events drive the list, the red dot and the repair
 * panel. A break reaches ShowRepairPanel through OnBreakWithRepair, and the panel's callbacks lead
 * back into the model, whose OnChanged corrects the page and redraws an open list. AwakeInstance
 * sets up the table and these links, so tools can be added before Start binds the button and the
 * mode change.
 */
#include "game/party/tool_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/core/gameplay_mode_source.h"
#include "game/party/bottom_menu.h"
#include "game/party/paging.h"
#include "game/party/panel_contracts.h"
#include "game/party/ui_lookup.h"
#include "game/story/game_session.h"

namespace lantern {

void ToolSpawner::AwakeInstance() {
    toolQueries_ = RegisterInSession<ToolQueries>(GetNode(), this);
    saveRole_ = SaveParticipants::Join(SaveOrder::Tools, this);
    toolButton.RememberNormalSprite();
    // Closed from creation: the game's start may add tools before the first frame.
    HideToolList();
    // Read on creation, so the game's start finds every table before its first frame.
    if (model_.GetAllTools().empty()) model_.SetToolTable(LoadToolTable());
    Ref<ToolSpawner> self(this);
    toolsChanged_ = model_.OnChanged.Subscribe([self] {
        if (self) self->OnToolsChanged();
    });
    newFlagsChanged_ = model_.OnNewFlagsChanged.Subscribe([self] {
        if (self) self->UpdateRedDot();
    });
    model_.OnBreakWithRepair = [self](const std::string& id) {
        if (self) self->ShowRepairPanel(id);
    };
}

void ToolSpawner::Start() {
    Ref<ToolSpawner> self(this);
    if (!toolButton.Bind([self] {
            if (!self) return;
            // A click closes the views only when the list is open on its first page. From a later
            // page it goes back to page 0, and it also shows the list when CloseBottomViews
            // returns false.
            const bool atStart = self->IsListActive() && self->CurrentPage() == 0;
            if (!atStart || !CloseBottomViews(self->GetNode())) self->ShowToolList();
        })) {
        Log::Error("道具按钮未赋值！");
    }
    modeChanged_ = SubscribeModeChanged([self](GameplayMode mode) {
        if (self) self->OnGameModeChanged(mode);
    });
}

void ToolSpawner::OnDestroyInstance() {
    modeChanged_.Disconnect();
    toolsChanged_.Disconnect();
    newFlagsChanged_.Disconnect();
    // Without this handler a break in the model ends in DestroyTool.
    model_.OnBreakWithRepair = nullptr;
    toolQueries_.Withdraw();
    saveRole_.Withdraw();
}

int32_t ToolSpawner::TotalPages() const {
    return PageCount(model_.GetOwnedToolIDs().size(), TOOLS_PER_PAGE);
}

// The page stays inside the list as tools come and go, and an open list shows them.
void ToolSpawner::OnToolsChanged() {
    // If the list shrinks to 2 pages while page 2 is shown, the page becomes 1; with no pages
    // left, max keeps it at 0 instead of -1.
    if (currentToolPage_ >= TotalPages()) currentToolPage_ = std::max(0, TotalPages() - 1);
    RebuildListIfShown();
}

// ---- Repair offers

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
    // Counts 0, 1 and 2 still get an offer; at 3 the break is final. A tool without a row has no
    // name to show and is destroyed too.
    if (!row || GetToolRepairCount(id) >= MAX_REPAIR_COUNT) {
        DestroyTool(id);
        return;
    }
    // Marked before the panel exists, so a repeated request is ignored and RemoveTool leaves the
    // tool alone from here on.
    model_.SetRepairing(id, true);
    Node* root = FindMainUiRoot(GetNode());
    Node* panel = Templates::Instantiate(repairPanelTemplate, root ? root : GetNode());
    auto* controller = panel ? panel->GetComponent<ToolRepairPanelSetup>() : nullptr;
    if (!controller) {
        Log::Error("修补面板缺少 ToolRepairPanelController 组件");
        // A panel that cannot be driven would cover the screen for good.
        if (panel) panel->Destroy();
        // The mark has to go before DestroyTool, or RemoveTool would refuse and the tool would
        // stay at 0.
        model_.SetRepairing(id, false);
        DestroyTool(id);
        return;
    }
    Ref<ToolSpawner> self(this);
    // Both callbacks hold their own copy of id and a Ref, since the panel may answer long after
    // this call or after the spawner is gone.
    auto onCancel = [self, id] {
        if (!self) return;
        self->model_.SetRepairing(id, false);
        self->DestroyTool(id);
    };
    auto onSuccess = [self, id] {
        if (self) self->model_.CompleteRepair(id);
    };
    controller->Setup(row->Name, GetToolRepairCount(id), onCancel, onSuccess);
}

// ---- Buttons

void ToolSpawner::UpdateRedDot() {
    toolButton.SetRedDot(model_.HasNewTool());
}

void ToolSpawner::SetButtonSelected(bool selected) {
    toolButton.SetSelected(selected);
}

// ---- Saves

ToolSpawner::SaveSlice ToolSpawner::CaptureForSaveData() const {
    SaveSlice slice;
    model_.CaptureForSaveData(slice.ownedToolIDs, slice.toolStates);
    return slice;
}

void ToolSpawner::RestoreFromSaveData(const std::vector<std::string>& ids,
                                      const std::vector<ToolState>& states) {
    // Set before the restore, because an open list is redrawn from this page with every OnChanged
    // it raises.
    currentToolPage_ = 0;
    model_.RestoreFromSaveData(ids, states);
    currentToolPage_ = 0;
    // The model writes repair counts and new flags after its last OnChanged for a tool, so only
    // this rebuild shows them.
    RebuildListIfShown();
}

void ToolSpawner::CaptureInto(SaveData& record) const {
    model_.CaptureForSaveData(record.ownedToolIDs, record.toolStates);
}

void ToolSpawner::RestoreFrom(const SaveData& record) {
    RestoreFromSaveData(record.ownedToolIDs, record.toolStates);
}

void ToolSpawner::ResetToNewGame() {
    model_.ResetToNewGame();
    currentToolPage_ = 0;
    HideToolList();
}

}  // namespace lantern
