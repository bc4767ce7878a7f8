/*
 * Turns a page's source and number into a one-line id and keeps the ids in a per-thread IdSetFile.
 */
#include "game/reading/seen_text_record.h"

#include "game/reading/id_set_file.h"

namespace lantern {
namespace {

IdSetFile& File() {
    static thread_local IdSetFile file(SeenTextRecord::FILE_NAME);
    return file;
}

// FNV-1a: the same text gives the same name in every build and on every machine.
uint64_t StableHash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    // Unsigned, because a signed char would extend its sign into the hash for bytes from 0x80 up.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Fills the digits from the right and keeps leading zeros: 0xAB gives fourteen zeros, then "ab".
std::string HexOf(uint64_t value) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        hex[static_cast<size_t>(i)] = DIGITS[value & 0xF];
    return hex;
}

std::string PageId(std::string_view kind, std::string_view source, int page) {
    return std::string(kind) + ":" + std::string(source) + "#" + std::to_string(page);
}

}  // namespace

std::string SeenTextRecord::EventPageId(std::string_view eventId, int page) {
    return PageId("event", eventId, page);
}

std::string SeenTextRecord::OutcomePageId(std::string_view rewardId, int page) {
    return PageId("outcome", rewardId, page);
}

// The text is hashed, not used as it is, because IdSetFile refuses ids with line breaks.
std::string SeenTextRecord::TextPageId(std::string_view text, int page) {
    return PageId("text", HexOf(StableHash(text)), page);
}

bool SeenTextRecord::IsSeen(std::string_view pageId) {
    return File().Contains(pageId);
}

void SeenTextRecord::MarkSeen(std::string_view pageId) {
    File().Add(pageId);
}

size_t SeenTextRecord::Count() {
    return File().Size();
}

}  // namespace lantern
