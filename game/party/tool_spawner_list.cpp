// The paged tool list of the bottom menu.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/scroll_view.h"
#include "game/party/bottom_menu.h"
#include "game/party/paging.h"
#include "game/party/tool_grid_item.h"
#include "game/party/tool_spawner.h"
#include "game/party/ui_lookup.h"

namespace lantern {

// A container hidden by an inactive parent counts as closed, so tool changes do not rebuild it.
bool ToolSpawner::IsListActive() const {
    return listContainer && listContainer->ActiveInHierarchy();
}

Node* ToolSpawner::CellParent() const {
    return cellParent ? cellParent.Get() : listContainer.Get();
}

void ToolSpawner::RebuildListIfShown() {
    if (IsListActive()) SpawnToolExcel();
}

void ToolSpawner::ShowToolList(std::optional<int32_t> page) {
    // The page is taken as given, without a check against TotalPages; no value means the first
    // page.
    currentToolPage_ = page.value_or(0);
    ReportViewOpened(GetNode(), BottomView::Tools);
    if (listContainer) listContainer->SetActive(true);
    SpawnToolExcel();
    ScrollView::ScrollToTopOf(CellParent());
    SetButtonSelected(true);
    // The badges were drawn by the rebuild above; only now do the flags go.
    ClearNewToolFlags();
}

void ToolSpawner::HideToolList() {
    if (listContainer) listContainer->SetActive(false);
}

void ToolSpawner::SpawnToolExcel() {
    Node* parent = CellParent();
    if (parent) {
        // A copy, so the id references in the loop stay valid even if the owned list changes while
        // cells are created.
        const std::vector<std::string> owned = model_.GetOwnedToolIDs();
        DestroyChildren(parent);
        const auto count = static_cast<int32_t>(owned.size());
        if (count == 0 && !emptyStateTemplate.empty() && Templates::Has(emptyStateTemplate))
            Templates::Instantiate(emptyStateTemplate, parent);
        // The page comes from callers unchecked; a page past the end shows nothing.
        const int64_t first = static_cast<int64_t>(currentToolPage_) * TOOLS_PER_PAGE;
        // With 5 tools, page 1 gives first 3 and last min(6, 5) = 5, so indexes 3 and 4 are shown.
        // Page -1 gives first -3 and last 0, and the loop does not run.
        const int64_t last = std::min<int64_t>(first + TOOLS_PER_PAGE, count);
        for (int64_t i = std::max<int64_t>(first, 0); i < last; ++i) {
            const std::string& id = owned[static_cast<std::size_t>(i)];
            const ToolRow* row = GetToolData(id);
            // A tool without a row still takes its place in the page, which then shows fewer than
            // three cells.
            if (!row) continue;
            Node* cell = Templates::Instantiate(gridCellTemplate, parent);
            if (!cell) continue;
            if (auto* item = cell->GetComponent<ToolGridItem>()) {
                item->SetData(*row, GetToolCurrentDurability(id), GetToolRepairCount(id));
                item->ShowNewBadge(IsNewTool(id));
            }
        }
    }
    // Reported even when there is no parent to hold cells.
    ReportViewChanged(GetNode());
}

void ToolSpawner::PageLeft() {
    if (model_.GetOwnedToolIDs().empty()) return;
    // Widened before the step, so the subtraction cannot overflow at the lowest int32_t.
    currentToolPage_ = WrapPage(static_cast<int64_t>(currentToolPage_) - 1, TotalPages());
    SpawnToolExcel();
    ScrollView::ScrollToTopOf(CellParent());
}

void ToolSpawner::PageRight() {
    if (model_.GetOwnedToolIDs().empty()) return;
    currentToolPage_ = WrapPage(static_cast<int64_t>(currentToolPage_) + 1, TotalPages());
    SpawnToolExcel();
    ScrollView::ScrollToTopOf(CellParent());
}

// The cells word their bonus text by mode, so an open list is rebuilt to show the new wording.
void ToolSpawner::OnGameModeChanged(GameplayMode /*mode*/) {
    RebuildListIfShown();
}

}  // namespace lantern
