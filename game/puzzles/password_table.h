#pragma once
// The code locks' table ("Data/PasswordTable"): a JSON array of PasswordPuzzleData rows,
// keys matched without regard to letter case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/json_fields.h"

namespace lantern {

inline constexpr const char* PASSWORD_TABLE_RESOURCE = "Data/PasswordTable";

struct PasswordPuzzleData {
    std::string id;           // the outcome's NextEventID names it
    std::string description;  // the clue text on the panel
    std::string correctPassword;
    std::string passwordBank;  // the characters on the keys, in order; white space ignored
    int32_t digitCount = 0;    // length of the code; 0 or less: no limit
    bool showDigitCount = false;
    // Id of an information item whose text holds the code; empty for a fixed code.
    std::string isRandomPassword;
    std::string correctEvent;  // the event shown once the lock opens
    // Read with the row; a wrong code costs the panel's own failDamage.
    int32_t penalty = 0;
};

template <>
struct JsonFields<PasswordPuzzleData> {
    static constexpr auto fields = std::tuple{
        Field("id", &PasswordPuzzleData::id),
        Field("description", &PasswordPuzzleData::description),
        Field("correctPassword", &PasswordPuzzleData::correctPassword),
        Field("passwordBank", &PasswordPuzzleData::passwordBank),
        Field("digitCount", &PasswordPuzzleData::digitCount),
        Field("showDigitCount", &PasswordPuzzleData::showDigitCount),
        Field("isRandomPassword", &PasswordPuzzleData::isRandomPassword),
        Field("correctEvent", &PasswordPuzzleData::correctEvent),
        Field("penalty", &PasswordPuzzleData::penalty),
    };
};

// Reads the table anew (an author may have changed it since the last lock) and returns
// the first row of that id (ordinal), or none.  A missing table and bad JSON are
// logged as errors; an id it lacks is the caller's to report.
std::optional<PasswordPuzzleData> LoadPuzzleData(std::string_view puzzleId);

}  // namespace lantern
