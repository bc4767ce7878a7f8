/*
 * Remembers which option indices of each event are used up and hands them out for saving. The
 * records sit in a list in the order their events were first added, and positions_ maps an event
 * id to its index there, so lookups use the map while GetAllData keeps the order of the list. The
 * two containers must change together, since an index means nothing without its record.
 */
#include "game/story/event_progress_manager.h"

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

// The result points into consumedOptions, so use it at once: adding an event or resetting the
// progress can invalidate it.
const std::set<int>* EventProgressManager::Find(std::string_view eventID) const {
    auto it = positions_.find(eventID);
    return it == positions_.end() ? nullptr : &consumedOptions[it->second].second;
}

std::set<int>& EventProgressManager::FindOrAdd(std::string_view eventID) {
    auto it = positions_.find(eventID);
    if (it != positions_.end()) return consumedOptions[it->second].second;
    // The size before the append is the index the new record gets: with two events stored, the
    // third is entered as 2. Appending first would enter 3, one past the record.
    positions_.emplace(std::string(eventID), consumedOptions.size());
    return consumedOptions.emplace_back(std::string(eventID), std::set<int>{}).second;
}

bool EventProgressManager::IsOptionConsumed(std::string_view eventID, int optionIndex) const {
    const std::set<int>* indices = Find(eventID);
    return indices && indices->contains(optionIndex);
}

std::set<int> EventProgressManager::GetConsumedIndices(std::string_view eventID) const {
    const std::set<int>* indices = Find(eventID);
    return indices ? *indices : std::set<int>{};
}

std::vector<int> EventProgressManager::GetConsumedIndicesForEvent(std::string_view eventID) const {
    const std::set<int>* indices = Find(eventID);
    // The set is sorted, so the indices come out ascending whatever order the options were used
    // in.
    return indices ? std::vector<int>(indices->begin(), indices->end()) : std::vector<int>{};
}

void EventProgressManager::MarkOptionConsumed(std::string_view eventID, int optionIndex) {
    FindOrAdd(eventID).insert(optionIndex);
}

std::vector<EventConsumedData> EventProgressManager::GetAllData() const {
    std::vector<EventConsumedData> data;
    data.reserve(consumedOptions.size());
    for (const auto& [eventID, indices] : consumedOptions)
        data.push_back({eventID, std::vector<int>(indices.begin(), indices.end())});
    return data;
}

void EventProgressManager::SetData(const std::vector<EventConsumedData>& data) {
    // Cleared first, so events absent from the data do not keep their earlier progress.
    ResetAllProgress();
    for (const EventConsumedData& entry : data) {
        if (entry.eventID.empty()) continue;
        std::set<int>& indices = FindOrAdd(entry.eventID);
        // A later entry for the same event replaces the earlier one (in its place).
        indices.clear();
        indices.insert(entry.consumedIndices.begin(), entry.consumedIndices.end());
    }
}

void EventProgressManager::SetData(const std::optional<std::vector<EventConsumedData>>& data) {
    if (data) {
        SetData(*data);
    } else {
        // Data without a list counts as no progress, not as a reason to keep the current one.
        ResetAllProgress();
    }
}

void EventProgressManager::ResetAllProgress() {
    consumedOptions.clear();
    positions_.clear();
}

}  // namespace lantern
