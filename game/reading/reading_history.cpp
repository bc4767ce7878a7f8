/*
 * Appends pages and choices to one queue and trims it from the front, counting only pages, so that
 * a choice alone pushes nothing out.
 */
#include "game/reading/reading_history.h"

#include <utility>

namespace lantern {

void ReadingHistory::AddPage(std::string text, bool continuesText) {
    Add(HistoryEntry::Kind::Page, std::move(text), continuesText);
}

void ReadingHistory::AddChoice(std::string text) {
    Add(HistoryEntry::Kind::Choice, std::move(text), false);
}

size_t ReadingHistory::PageCount() const {
    return pages_;
}

void ReadingHistory::Add(HistoryEntry::Kind kind, std::string text, bool continuesText) {
    // A capacity of 0 keeps nothing, choices included.
    if (capacity_ == 0) return;
    entries_.push_back({kind, std::move(text), continuesText});
    if (kind == HistoryEntry::Kind::Page) ++pages_;
    // In a new history of capacity 2, page A, a choice, page B and page C leave B and C.
    while (pages_ > capacity_)
        DropOldest();
}

void ReadingHistory::DropOldest() {
    // A choice goes with the page it followed: a backlog never opens on a lone choice.
    do {
        if (entries_.front().kind == HistoryEntry::Kind::Page) --pages_;
        entries_.pop_front();
    } while (!entries_.empty() && entries_.front().kind == HistoryEntry::Kind::Choice);
}

}  // namespace lantern
