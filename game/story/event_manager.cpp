#include "game/story/event_manager.h"

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

void EventManager::Load() {
    JsonReader reader;
    LoadEvents(&reader);
    LoadRewards(&reader);
}

void EventManager::LoadEvents(JsonReader* reader) {
    allEvents.clear();
    currentSheetEvents.clear();
    eventsById.clear();
    const auto text = Resources::LoadText("Data/events");
    if (!text) {
        Log::Error("事件数据文件未找到：Resources/Data/events.json");
        return;
    }
    std::string error;
    std::vector<std::string> warnings;
    if (!ParseEventSheets(*text, allEvents, error, &warnings, reader)) {
        allEvents.clear();
        Log::Error("解析 events.json 失败: " + error);
        return;
    }
    LogJsonWarnings("events.json", warnings);
    ReplaceEvents(std::move(allEvents));
}

void EventManager::ReplaceEvents(std::vector<EventSheet> sheets) {
    allEvents = std::move(sheets);
    currentSheetEvents.clear();
    // Only the first sheet is played; the others are kept for the authors' tools.
    if (!allEvents.empty()) currentSheetEvents = allEvents.front().rows;
    eventsById = BuildEventIndex(currentSheetEvents);
}

void EventManager::LoadRewards(JsonReader* reader) {
    rewardsDict.clear();
    std::vector<RewardRef> rows;
    std::string error;
    std::vector<std::string> warnings;
    switch (LoadRewardTable(rows, error, &warnings, reader)) {
        case RewardTableRead::Missing:
            Log::Error("奖励数据文件未找到：Resources/Data/rewards.json");
            return;
        case RewardTableRead::Broken:
            Log::Error("解析 rewards.json 失败: " + error);
            return;
        case RewardTableRead::Read:
            break;
    }
    // The reward manager reads the same file again and leaves the reporting to this one.
    LogJsonWarnings("rewards.json", warnings);
    ReplaceRewards(rows);
}

void EventManager::ReplaceRewards(const std::vector<RewardRef>& rows) {
    std::string error;
    if (!BuildStrictRewardIndex(rows, rewardsDict, error))
        Log::Error("奖励表索引建立失败，所有奖励查找都将落空：" + error);
}

EventRef EventManager::GetEventById(std::string_view id) const {
    auto it = eventsById.find(id);
    return it == eventsById.end() ? nullptr : it->second;
}

RewardRef EventManager::GetRewardById(std::string_view id) const {
    auto it = rewardsDict.find(id);
    return it == rewardsDict.end() ? nullptr : it->second;
}

}  // namespace lantern
