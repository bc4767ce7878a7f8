#include "game/party/info_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/party/info_parents.h"
#include "game/party/paging.h"

namespace lantern {

void InfoSpawner::AwakeInstance() {
    infoQueries_ = Collaborator<InfoQueries>::Register(this);
    infoButton.RememberNormalSprite();
}

void InfoSpawner::Start() {
    infoButton.Bind([this] { ShowInfoList(); });
    if (!tableLoaded_) SetInfoTable(LoadInfoTable());
    if (infoPanelRoot) infoPanelRoot->SetActive(false);
}

// ---- Queries

bool InfoSpawner::HasOwnedSubInfo(std::string_view id) const {
    return std::find(ownedSubInfoIds_.begin(), ownedSubInfoIds_.end(), id) !=
           ownedSubInfoIds_.end();
}

const InfoItem* InfoSpawner::GetInfoData(std::string_view id) const {
    for (const InfoItem& row : allInfos_) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

std::vector<std::string> InfoSpawner::GetParentIdsFromOwned() const {
    return ParentIdsFromOwned(allInfos_, ownedSubInfoIds_);
}

int32_t InfoSpawner::TotalParentPages() const {
    return PageCount(GetParentIdsFromOwned().size(), PARENTS_PER_PAGE);
}

bool InfoSpawner::IsNewParent(std::string_view id) const {
    return newParentIds_.contains(std::string(id));
}

bool InfoSpawner::IsParentListActive() const {
    return infoPanelRoot && infoPanelRoot->ActiveInHierarchy() && !currentParentId_;
}

bool InfoSpawner::IsListContainerActive() const {
    return listContainer && listContainer->ActiveInHierarchy();
}

// ---- Owning items

void InfoSpawner::AddOwnedSubInfo(std::string_view id) {
    if (HasOwnedSubInfo(id) || !GetInfoData(id)) return;
    ownedSubInfoIds_.emplace_back(id);
    MarkNewSubInfo(id);
    if (IsParentListActive() && currentParentPage_ >= TotalParentPages()) {
        currentParentPage_ = std::max(0, TotalParentPages() - 1);
    }
    if (IsListContainerActive()) RefreshList();
}

void InfoSpawner::MarkNewSubInfo(std::string_view id) {
    const InfoItem* row = GetInfoData(id);
    if (!row) return;
    // The badge sits on the entry the player sees: the parent of a child item.
    newParentIds_.insert(IsTopLevel(*row) ? row->id : row->parentId);
    UpdateRedDot();
}

void InfoSpawner::RemoveOwnedSubInfo(std::string_view id) {
    auto it = std::find(ownedSubInfoIds_.begin(), ownedSubInfoIds_.end(), id);
    if (it == ownedSubInfoIds_.end()) return;
    ownedSubInfoIds_.erase(it);
    if (IsParentListActive()) {
        if (GetParentIdsFromOwned().empty()) {
            currentParentPage_ = 0;
        } else if (currentParentPage_ >= TotalParentPages()) {
            currentParentPage_ = TotalParentPages() - 1;
        }
    }
    if (IsListContainerActive()) RefreshList();
}

void InfoSpawner::ClearNewInfoFlags() {
    newParentIds_.clear();
    UpdateRedDot();
}

void InfoSpawner::UpdateRedDot() {
    infoButton.SetRedDot(!newParentIds_.empty());
}

void InfoSpawner::SetButtonSelected(bool selected) {
    infoButton.SetSelected(selected);
}

// ---- Texts and numbers

std::string InfoSpawner::ReplaceRandomNumbers(std::string_view text, const std::string& id) {
    return lantern::ReplaceRandomNumbers(text, id, infoRandomNumbers_);
}

std::string InfoSpawner::GetProcessedDescription(std::string_view id) {
    const InfoItem* row = GetInfoData(id);
    return row ? ReplaceRandomNumbers(row->description, row->id) : std::string();
}

void InfoSpawner::RestoreRandomNumbers(const std::optional<InfoRandomNumbers>& numbers) {
    infoRandomNumbers_ = numbers.value_or(InfoRandomNumbers{});
}

// ---- Saves

void InfoSpawner::RestoreFromSaveData(const std::vector<std::string>& ids) {
    ownedSubInfoIds_ = ids;
    currentParentPage_ = 0;
    if (IsListContainerActive()) RefreshList();
}

void InfoSpawner::ResetToNewGame() {
    ownedSubInfoIds_.clear();
    currentParentId_.reset();
    currentParentPage_ = 0;
    infoRandomNumbers_.clear();
    if (infoPanelRoot) infoPanelRoot->SetActive(false);
    if (listContainer) RefreshList();
    CloseDiary();
}

}  // namespace lantern
