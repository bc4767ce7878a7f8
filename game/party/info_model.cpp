/*
 * Looks up clues in the item table and changes the owned ids, the drawn numbers and the new-entry
 * flags. AddOwnedSubInfo checks an id against both lists, appends it, renews the save stamp and
 * then flags the entry, which raises OnNewFlagsChanged. Asking for a text can change the saved
 * state too, because a first-time draw also renews the stamp. Flag changes raise the event but
 * leave the stamp alone.
 */
#include "game/party/info_model.h"

#include <algorithm>

#include "game/party/info_parents.h"

namespace lantern {

// The pointer leads into allInfos_, so it holds only until SetInfoTable replaces the table; with
// duplicate ids the first row wins.
const InfoItem* InfoModel::GetInfoData(std::string_view id) const {
    for (const InfoItem& row : allInfos_) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

bool InfoModel::HasOwnedSubInfo(std::string_view id) const {
    return std::find(ownedSubInfoIds_.begin(), ownedSubInfoIds_.end(), id) !=
           ownedSubInfoIds_.end();
}

std::vector<std::string> InfoModel::GetParentIdsFromOwned() const {
    return ParentIdsFromOwned(allInfos_, ownedSubInfoIds_);
}

bool InfoModel::IsNewParent(std::string_view id) const {
    return newParentIds_.contains(std::string(id));
}

bool InfoModel::AddOwnedSubInfo(std::string_view id) {
    if (HasOwnedSubInfo(id) || !GetInfoData(id)) return false;
    ownedSubInfoIds_.emplace_back(id);
    savedState_.Renew();
    MarkNewSubInfo(id);
    return true;
}

bool InfoModel::RemoveOwnedSubInfo(std::string_view id) {
    auto it = std::find(ownedSubInfoIds_.begin(), ownedSubInfoIds_.end(), id);
    if (it == ownedSubInfoIds_.end()) return false;
    ownedSubInfoIds_.erase(it);
    savedState_.Renew();
    return true;
}

void InfoModel::MarkNewSubInfo(std::string_view id) {
    const InfoItem* row = GetInfoData(id);
    if (!row) return;
    // The badge sits on the entry the player sees: the parent of a child item.
    newParentIds_.insert(IsTopLevel(*row) ? row->id : row->parentId);
    OnNewFlagsChanged.Invoke();
}

void InfoModel::ClearNewInfoFlags() {
    newParentIds_.clear();
    OnNewFlagsChanged.Invoke();
}

std::string InfoModel::ReplaceRandomNumbers(std::string_view text, const std::string& id) {
    // A number drawn for the first time joins the record.
    const std::size_t drawn = infoRandomNumbers_.size();
    // The lantern:: prefix is needed because this member hides the free function of the same name.
    std::string replaced = lantern::ReplaceRandomNumbers(text, id, infoRandomNumbers_, draws_);
    if (infoRandomNumbers_.size() != drawn) savedState_.Renew();
    return replaced;
}

std::string InfoModel::GetProcessedDescription(std::string_view id) {
    const InfoItem* row = GetInfoData(id);
    return row ? ReplaceRandomNumbers(row->description, row->id) : std::string();
}

void InfoModel::ResetToNewGame() {
    ownedSubInfoIds_.clear();
    infoRandomNumbers_.clear();
    savedState_.Renew();
}

}  // namespace lantern
