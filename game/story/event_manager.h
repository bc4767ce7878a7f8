#pragma once
// EventManager: the session's event table and its own strict reward index, serving
// every story lookup.  A plain part of the game session (game_session.h): both are
// loaded when the session is made, before any location or panel asks, and change only
// when a table is loaded again (an author's live reload).
#include <string>
#include <string_view>
#include <vector>

#include "game/story/story_tables.h"

namespace lantern {

class EventManager {
public:
    // Loads both tables, the rewards on a thread of their own while the events load.
    void Load();
    // Each table alone, parsed with `reader` when given (story_tables.h).
    void LoadEvents(JsonReader* reader = nullptr);
    void LoadRewards(JsonReader* reader = nullptr);
    // Puts rows read elsewhere in place of the loaded ones (a table read again while the
    // game runs, story_table_reload.h).  Rows already handed out stay alive with their
    // holders; every lookup from here on finds the new ones.
    void ReplaceEvents(std::vector<EventSheet> sheets);
    void ReplaceRewards(const std::vector<RewardRef>& rows);

    // The first row of the used sheet (the first in the file) with this id, or null.
    EventRef GetEventById(std::string_view id) const;
    // Null when absent, and for every id when the rewards file had a missing or
    // repeated id.
    RewardRef GetRewardById(std::string_view id) const;

    const std::vector<EventSheet>& AllEvents() const { return allEvents; }
    const std::vector<EventRef>& CurrentSheetEvents() const { return currentSheetEvents; }

private:
    // One read of the rewards table, reported and put in place by ApplyRewards.
    struct RewardRead {
        RewardTableRead result = RewardTableRead::Missing;
        std::vector<RewardRef> rows;
        std::string error;
        std::vector<std::string> warnings;
        // The strict index, built with the read (off the main thread).
        bool indexed = false;
        RewardIndex index;
        std::string indexError;
    };
    static RewardRead ReadRewards(JsonReader* reader);
    void ApplyRewards(RewardRead read);
    // The strict index in place; one that could not be built is empty and reported.
    void UseRewardIndex(bool built, RewardIndex index, const std::string& error);

    std::vector<EventSheet> allEvents;
    std::vector<EventRef> currentSheetEvents;
    EventIndex eventsById;  // of the current sheet
    RewardIndex rewardsDict;
};

}  // namespace lantern
