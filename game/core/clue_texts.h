#pragma once
// ClueTexts: an information item's text as the player reads it, with its drawn numbers
// written in (InfoSpawner implements it and sets it in its session's partners).
// A lock whose code is one of those numbers reads it from here.
#include <string>
#include <string_view>

namespace lantern {

class ClueTexts {
public:
    virtual ~ClueTexts() = default;
    // The item's description with its random numbers filled in (drawn now when this is
    // the first time), or "" for an id the table does not know.
    virtual std::string GetProcessedDescription(std::string_view infoId) = 0;
};

}  // namespace lantern
