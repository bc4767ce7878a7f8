#pragma once
// SeenTextRecord: which pages of the story the player has seen, over every game, kept
// in "seen_text.txt" of the data folder (no slot holds it, and a new game keeps it).  A
// page is named by its text's source and its place in it: "event:<event id>#<page>",
// "outcome:<reward id>#<page>", and for a text with neither (the opening narrative)
// "text:<hash of the text>#<page>".
#include <cstdint>
#include <string>
#include <string_view>

namespace lantern {

class SeenTextRecord {
public:
    static constexpr const char* FILE_NAME = "seen_text.txt";

    static std::string EventPageId(std::string_view eventId, int page);
    static std::string OutcomePageId(std::string_view rewardId, int page);
    static std::string TextPageId(std::string_view text, int page);

    static bool IsSeen(std::string_view pageId);
    static void MarkSeen(std::string_view pageId);
    static size_t Count();
};

}  // namespace lantern
