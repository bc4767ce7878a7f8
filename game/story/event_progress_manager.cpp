/*
 * Keeps used-up options in two layers: settled marks, a vector of event and index-set pairs with a
 * map from event id to vector position, and pending marks, a plain list in the order made. Queries
 * merge both layers, while GetAllData reads the settled one alone. Both commits move pending marks
 * across through MarkOptionConsumed, so the capture stamp follows the settled layer and ignores a
 * pending mark. The vector grows at its end and is emptied only together with the map, which keeps
 * the stored positions valid.
 */
#include "game/story/event_progress_manager.h"

#include <algorithm>

#include "engine/core/node.h"

namespace lantern {

EventProgressManager* EventProgressManager::Create(Node* parent) {
    return parent->AddChild("EventProgressManager")->AddComponent<EventProgressManager>();
}

void EventProgressManager::AwakeInstance() {
    MakePersistent();
    consumedOptionsReg_ = Collaborator<ConsumedOptions>::Register(this);
    saveRole_ = SaveParticipants::Join(SaveOrder::EventProgress, this);
}

const std::set<int>* EventProgressManager::Find(std::string_view eventID) const {
    auto it = positions_.find(eventID);
    return it == positions_.end() ? nullptr : &consumedOptions[it->second].second;
}

// The reference points into the vector, so use it at once: adding another event may move the
// storage.
std::set<int>& EventProgressManager::FindOrAdd(std::string_view eventID) {
    auto it = positions_.find(eventID);
    if (it != positions_.end()) return consumedOptions[it->second].second;
    // The position is read before the append: with two events stored, the new one gets 2, the slot
    // emplace_back then fills.
    positions_.emplace(std::string(eventID), consumedOptions.size());
    return consumedOptions.emplace_back(std::string(eventID), std::set<int>{}).second;
}

bool EventProgressManager::IsOptionConsumed(std::string_view eventID, int optionIndex) const {
    return GetConsumedIndices(eventID).contains(optionIndex);
}

std::set<int> EventProgressManager::GetConsumedIndices(std::string_view eventID) const {
    const std::set<int>* settled = Find(eventID);
    std::set<int> indices = settled ? *settled : std::set<int>{};
    for (const auto& [event, index] : pending_)
        if (event == eventID) indices.insert(index);
    return indices;
}

std::vector<int> EventProgressManager::GetConsumedIndicesForEvent(std::string_view eventID) const {
    const std::set<int> indices = GetConsumedIndices(eventID);
    return std::vector<int>(indices.begin(), indices.end());
}

void EventProgressManager::MarkOptionConsumed(std::string_view eventID, int optionIndex) {
    // insert reports false for an index already there, and the stamp then stays as it was.
    if (FindOrAdd(eventID).insert(optionIndex).second) settled_.Renew();
}

void EventProgressManager::MarkOptionPending(std::string_view eventID, int optionIndex) {
    // This looks at pending marks too, so a repeated choice is listed once.
    if (IsOptionConsumed(eventID, optionIndex)) return;
    pending_.emplace_back(std::string(eventID), optionIndex);
}

void EventProgressManager::CommitPendingFrom(std::string_view eventID) {
    // With pending A0, B1, A2, committing from B settles B1 and A2 and leaves A0. Without a mark
    // for the event, `first` is the end and nothing moves.
    const auto first = std::find_if(pending_.begin(), pending_.end(),
                                    [eventID](const auto& mark) { return mark.first == eventID; });
    for (auto it = first; it != pending_.end(); ++it)
        MarkOptionConsumed(it->first, it->second);
    pending_.erase(first, pending_.end());
}

void EventProgressManager::CommitPending() {
    for (const auto& [eventID, index] : pending_)
        MarkOptionConsumed(eventID, index);
    pending_.clear();
}

std::vector<EventConsumedData> EventProgressManager::GetAllData() const {
    std::vector<EventConsumedData> data;
    data.reserve(consumedOptions.size());
    for (const auto& [eventID, indices] : consumedOptions)
        data.push_back({eventID, std::vector<int>(indices.begin(), indices.end())});
    return data;
}

void EventProgressManager::SetData(const std::vector<EventConsumedData>& data) {
    ResetAllProgress();
    for (const EventConsumedData& entry : data) {
        if (entry.eventID.empty()) continue;
        std::set<int>& indices = FindOrAdd(entry.eventID);
        // A later entry for the same event replaces the earlier one (in its place).
        indices.clear();
        indices.insert(entry.consumedIndices.begin(), entry.consumedIndices.end());
    }
    settled_.Renew();
}

void EventProgressManager::SetData(const std::optional<std::vector<EventConsumedData>>& data) {
    if (data) {
        SetData(*data);
    } else {
        ResetAllProgress();
    }
}

void EventProgressManager::ResetAllProgress() {
    consumedOptions.clear();
    positions_.clear();
    pending_.clear();
    settled_.Renew();
}

}  // namespace lantern
