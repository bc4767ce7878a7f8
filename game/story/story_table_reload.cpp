/*
 * Matches a data file to its story table and swaps newly read rows into a running session. The
 * whole text is parsed into local rows first, so a parse failure returns before the session's
 * tables are touched.
 */
#include "game/story/story_table_reload.h"

#include <vector>

#include "game/story/game_session.h"
#include "game/story/story_tables.h"

namespace lantern {

// The path must match exactly, letter case included; on false `table` is left as it was.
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

StoryTableReload ReloadStoryTable(GameSession* session, StoryTable table, const std::string& text,
                                  std::string& error) {
    switch (table) {
        case StoryTable::Events: {
            std::vector<EventSheet> sheets;
            if (!ParseEventSheets(text, sheets, error)) return StoryTableReload::Broken;
            // Tested after the parse, so malformed text reports Broken even when no session
            // exists.
            if (!session) return StoryTableReload::NoStory;
            session->Events().ReplaceEvents(std::move(sheets));
            return StoryTableReload::Replaced;
        }
        case StoryTable::Rewards: {
            std::vector<RewardRef> rows;
            if (!ParseRewardRows(text, rows, error)) return StoryTableReload::Broken;
            if (!session) return StoryTableReload::NoStory;
            // The strict index the flow reads and the lenient one the panels read.
            session->Events().ReplaceRewards(rows);
            // Both indexes are refilled from the same parse, which keeps them on the same rows.
            session->Rewards().ReplaceRewards(rows);
            return StoryTableReload::Replaced;
        }
    }
    return StoryTableReload::NoStory;
}

}  // namespace lantern
