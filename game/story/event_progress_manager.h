#pragma once
// EventProgressManager: which options of each event the player has used up, so the
// event panel shows them disabled on the next visit.  One lives for the whole run:
// the record survives leaving the game scene and entering it again, a new game clears
// it and a loaded save replaces it.
//
// A mark made by the option just chosen stays pending while its outcomes go on: it is
// shown like any other, but the save leaves it out until the story flow says the chain
// has ended (the panel closed, or the chain back at that event's options).  Slot 0 is
// written for every event shown, so a game killed mid-chain resumes with the option on
// offer again rather than used up with its continuation never shown.
//   if (auto* progress = EventProgressManager::Instance())
//       progress->MarkOptionConsumed("R1D1E01A", 0);
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/single_instance.h"
#include "game/core/change_stamp.h"
#include "game/core/collaborator.h"
#include "game/core/save_participant.h"
#include "game/save/save_data.h"  // EventConsumedData
#include "game/story/story_collaborators.h"

namespace lantern {

class EventProgressManager : public SingleInstance<EventProgressManager>,
                             public ConsumedOptions,
                             public SaveParticipant {
public:
    // Makes an "EventProgressManager" node below `parent`; it moves to the persistent
    // root as it wakes.
    static EventProgressManager* Create(Node* parent);

    // ---- Queries: copies, so a caller may keep them while the record changes.
    bool IsOptionConsumed(std::string_view eventID, int optionIndex) const;
    std::set<int> GetConsumedIndices(std::string_view eventID) const;
    std::vector<int> GetConsumedIndicesForEvent(std::string_view eventID) const override;

    // Adds the index; marking it again changes nothing.
    void MarkOptionConsumed(std::string_view eventID, int optionIndex) override;
    // The chain in progress: shown as used up, saved once committed (see above).  A
    // mark already settled is not made pending again.
    void MarkOptionPending(std::string_view eventID, int optionIndex) override;
    void CommitPendingFrom(std::string_view eventID) override;
    void CommitPending() override;
    bool HasPending() const { return !pending_.empty(); }

    // ---- Saving
    // One record per event, in the order the events were first recorded; the settled
    // marks only.
    std::vector<EventConsumedData> GetAllData() const;
    // Replaces the whole record and drops the pending marks (the chain belonged to the
    // game replaced).  Entries without an event id are skipped; of two entries for one
    // event the later wins (in the earlier one's place).  No list at all leaves the
    // record empty.
    void SetData(const std::vector<EventConsumedData>& data);
    void SetData(const std::optional<std::vector<EventConsumedData>>& data);

    void ResetAllProgress();
    void ResetToNewGame() { ResetAllProgress(); }

    // The save record's `eventConsumedOptions`.
    void CaptureInto(SaveData& record) const override {
        record.eventConsumedOptions = GetAllData();
    }
    void RestoreFrom(const SaveData& record) override { SetData(record.eventConsumedOptions); }
    void ResetForNewGame() override { ResetToNewGame(); }
    uint64_t CaptureStamp() const override { return settled_.Value(); }

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override {
        consumedOptionsReg_.Withdraw();
        saveRole_.Withdraw();
    }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using EventIndices = std::pair<std::string, std::set<int>>;

    const std::set<int>* Find(std::string_view eventID) const;
    std::set<int>& FindOrAdd(std::string_view eventID);

    // The record: events in first-recorded order, and where each one sits.  The save
    // lists them in this order, so two saves of the same play are byte for byte equal.
    std::vector<EventIndices> consumedOptions;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> positions_;
    // The marks of the chain in progress, in the order they were made.
    std::vector<std::pair<std::string, int>> pending_;
    ChangeStamp settled_;  // renewed with every change of the settled marks
    Collaborator<ConsumedOptions>::Registration consumedOptionsReg_;
    SaveParticipants::Registration saveRole_;
};

}  // namespace lantern
