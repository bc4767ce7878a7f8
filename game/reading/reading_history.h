#pragma once
// ReadingHistory: the pages of the running game as the reader saw them, for the backlog.
// Each page of a description or an outcome text is one entry, in the order it was shown,
// a page after the first of its text marked as going on from the one before; an option
// the player chose is an entry of its own, marked as the player's.  The oldest
// entries give way once more than `capacity` pages are held.
//
// It lives with the game scene and is not saved: slot 0 is written for every event shown,
// so a history file beside each slot would have to be written, copied and repaired with
// it, and a file out of step with its slot would show another game's pages.  A game
// loaded from a slot starts with an empty backlog.
#include <cstddef>
#include <deque>
#include <string>

namespace lantern {

struct HistoryEntry {
    enum class Kind { Page, Choice };
    Kind kind = Kind::Page;
    std::string text;  // rich text, as the panel showed it
    // A later page of the text the page before began: the panel's page breaks fall inside
    // paragraphs, which the backlog shows whole.
    bool continuesText = false;
};

class ReadingHistory {
public:
    static constexpr size_t DEFAULT_CAPACITY = 300;

    explicit ReadingHistory(size_t capacity = DEFAULT_CAPACITY) : capacity_(capacity) {}

    void AddPage(std::string text, bool continuesText = false);
    void AddChoice(std::string text);
    void Clear() { entries_.clear(); }

    // Oldest first.
    const std::deque<HistoryEntry>& Entries() const { return entries_; }
    size_t PageCount() const;
    size_t Capacity() const { return capacity_; }

private:
    void Add(HistoryEntry::Kind kind, std::string text, bool continuesText);
    void DropOldest();

    size_t capacity_;
    size_t pages_ = 0;
    std::deque<HistoryEntry> entries_;
};

}  // namespace lantern
