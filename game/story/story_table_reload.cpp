#include "game/story/story_table_reload.h"

#include <vector>

#include "game/story/event_manager.h"
#include "game/story/reward_manager.h"
#include "game/story/story_tables.h"

namespace lantern {

bool StoryTableOfFile(std::string_view file, StoryTable& table) {
    if (file == "Data/events.json") {
        table = StoryTable::Events;
        return true;
    }
    if (file == "Data/rewards.json") {
        table = StoryTable::Rewards;
        return true;
    }
    return false;
}

StoryTableReload ReloadStoryTable(StoryTable table, const std::string& text, std::string& error) {
    EventManager* events = EventManager::Instance();
    switch (table) {
        case StoryTable::Events: {
            std::vector<EventSheet> sheets;
            if (!ParseEventSheets(text, sheets, error)) return StoryTableReload::Broken;
            if (!events) return StoryTableReload::NoStory;
            events->ReplaceEvents(std::move(sheets));
            return StoryTableReload::Replaced;
        }
        case StoryTable::Rewards: {
            std::vector<RewardRef> rows;
            if (!ParseRewardRows(text, rows, error)) return StoryTableReload::Broken;
            RewardManager* lenient = RewardManager::Instance();
            if (!events && !lenient) return StoryTableReload::NoStory;
            if (events) events->ReplaceRewards(rows);
            if (lenient) lenient->ReplaceRewards(rows);
            return StoryTableReload::Replaced;
        }
    }
    return StoryTableReload::NoStory;
}

}  // namespace lantern
