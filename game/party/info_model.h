#pragma once
// InfoModel: the information items (clues) without any view: the item table, the
// owned ids in order of acquisition, the random numbers drawn into item texts and the
// new-entry flags, kept on the parent entry the player sees.  InfoSpawner owns one and
// shows it.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "game/core/change_stamp.h"
#include "game/party/info_random_numbers.h"
#include "game/story/info_data.h"

namespace lantern {

class RandomSource;

class InfoModel {
public:
    // Raised when the new-entry flags change (the red dot follows them).
    Event<> OnNewFlagsChanged;

    // ---- The table
    void SetInfoTable(std::vector<InfoItem> rows) { allInfos_ = std::move(rows); }
    const std::vector<InfoItem>& GetAllInfos() const { return allInfos_; }
    const InfoItem* GetInfoData(std::string_view id) const;

    // ---- Queries
    bool HasOwnedSubInfo(std::string_view id) const;
    const std::vector<std::string>& GetOwnedSubInfoIds() const { return ownedSubInfoIds_; }
    // The parent entries of the owned items, in listing order (info_parents.h).
    std::vector<std::string> GetParentIdsFromOwned() const;
    bool HasNewInfo() const { return !newParentIds_.empty(); }
    bool IsNewParent(std::string_view id) const;

    // ---- Changes
    // Appends an id that has a row and is not owned yet, and flags it; true when it did.
    bool AddOwnedSubInfo(std::string_view id);
    // True when the id was owned.  Its flag and its drawn number stay.
    bool RemoveOwnedSubInfo(std::string_view id);
    void MarkNewSubInfo(std::string_view id);
    void ClearNewInfoFlags();

    // ---- Texts and numbers
    std::string ReplaceRandomNumbers(std::string_view text, const std::string& id);
    std::string GetProcessedDescription(std::string_view id);
    const InfoRandomNumbers& CaptureRandomNumbers() const { return infoRandomNumbers_; }
    // Where the numbers are drawn from: the game session's generator (none: the thread's).
    void SetDraws(RandomSource* draws) { draws_ = draws; }
    void RestoreRandomNumbers(InfoRandomNumbers numbers) {
        infoRandomNumbers_ = std::move(numbers);
        savedState_.Renew();
    }

    // ---- New game and restore
    // No items and no numbers; the flags stay.
    void ResetToNewGame();
    // The saved ids as they are (no check against the table, no flags).
    void RestoreOwned(std::vector<std::string> ids) {
        ownedSubInfoIds_ = std::move(ids);
        savedState_.Renew();
    }
    // Renewed with every change of the owned ids or the drawn numbers.
    uint64_t SavedStateStamp() const { return savedState_.Value(); }

private:
    std::vector<InfoItem> allInfos_;
    std::vector<std::string> ownedSubInfoIds_;
    InfoRandomNumbers infoRandomNumbers_;
    RandomSource* draws_ = nullptr;
    ChangeStamp savedState_;  // the owned ids and the drawn numbers
    std::unordered_set<std::string> newParentIds_;
};

}  // namespace lantern
