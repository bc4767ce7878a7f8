#pragma once
// The one way into a running session's story tables from outside the scene's start: an
// author changed a table while the game runs (lantern --watch), and its new text is
// read through the game's own readers and put in place of the session's rows.  The visit
// on screen keeps the rows it holds (shared, read-only) until it ends; every lookup
// after the swap, the next visit's first, finds the new rows.
#include <string>
#include <string_view>

namespace lantern {

class GameSession;

enum class StoryTable { Events, Rewards };

enum class StoryTableReload {
    Replaced,  // the new rows are in use
    Broken,    // the text does not read as the table (`error` says why); the old rows stay
    NoStory,   // no game session is live now (`session` null); the next one reads the file
};

// The table a content file holds ("Data/events.json"), or false for another file.
bool StoryTableOfFile(std::string_view file, StoryTable& table);

// Replaces the table in `session` (the live game scene's, or null when none is).
StoryTableReload ReloadStoryTable(GameSession* session, StoryTable table, const std::string& text,
                                  std::string& error);

}  // namespace lantern
