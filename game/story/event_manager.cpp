#include "game/story/event_manager.h"

#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/helper_threads.h"
#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

void EventManager::Load() {
    // The two tables are independent: the rewards are read on a thread of their own
    // while the events are read here, and reported after them, as one after the other.
    RewardRead rewards;
    std::thread reading;
    if (kThreadsAvailable) {
        try {
            reading = std::thread([&rewards] { rewards = ReadRewards(nullptr); });
        } catch (const std::system_error&) {
            // No thread to be had: the rewards are read here after the events.
        }
    }
    LoadEvents();
    if (reading.joinable()) {
        reading.join();
    } else {
        rewards = ReadRewards(nullptr);
    }
    ApplyRewards(rewards);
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

EventManager::RewardRead EventManager::ReadRewards(JsonReader* reader) {
    RewardRead read;
    read.result = LoadRewardTable(read.rows, read.error, &read.warnings, reader);
    if (read.result == RewardTableRead::Read)
        read.indexed = BuildStrictRewardIndex(read.rows, read.index, read.indexError);
    return read;
}

void EventManager::LoadRewards(JsonReader* reader) {
    ApplyRewards(ReadRewards(reader));
}

void EventManager::ApplyRewards(RewardRead read) {
    rewardsDict.clear();
    switch (read.result) {
        case RewardTableRead::Missing:
            Log::Error("奖励数据文件未找到：Resources/Data/rewards.json");
            return;
        case RewardTableRead::Broken:
            Log::Error("解析 rewards.json 失败: " + read.error);
            return;
        case RewardTableRead::Read:
            break;
    }
    // The reward manager reads the same file again and leaves the reporting to this one.
    LogJsonWarnings("rewards.json", read.warnings);
    UseRewardIndex(read.indexed, std::move(read.index), read.indexError);
}

void EventManager::ReplaceRewards(const std::vector<RewardRef>& rows) {
    RewardIndex index;
    std::string error;
    const bool built = BuildStrictRewardIndex(rows, index, error);
    UseRewardIndex(built, std::move(index), error);
}

void EventManager::UseRewardIndex(bool built, RewardIndex index, const std::string& error) {
    rewardsDict = std::move(index);
    if (!built) Log::Error("奖励表索引建立失败，所有奖励查找都将落空：" + error);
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
