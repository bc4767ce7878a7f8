#pragma once
// EventConsumedData: the used-up options of one event as the save keeps them, one
// record per event in the save's `eventConsumedOptions` list.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct EventConsumedData {
    std::string eventID;
    // Option indices (0-based positions in the event's option list).  A hand-edited or
    // damaged save may hold null here; that reads as no option used.
    std::optional<std::vector<int>> consumedIndices;
};

template <>
struct JsonFields<EventConsumedData> {
    static constexpr auto fields = std::tuple{
        Field("eventID", &EventConsumedData::eventID),
        Field("consumedIndices", &EventConsumedData::consumedIndices),
    };
};

}  // namespace lantern
