/*
 * Warns about members of a JSON object that its record type does not declare, matching names as
 * the table's own setting says and hinting when only the letter case is wrong.
 */
#pragma once
// CheckUnknownKeys (lint_checks.h): the keys a record declares come from its JsonFields,
// the declaration the game reads the table with.
#include "engine/json/json_read_value.h"
#include "game/authoring/lint_checks.h"

namespace lantern {

template <typename Record>
void CheckUnknownKeys(const LintTable& table, int object, const std::string& id,
                      LintReport& report) {
    // A row with no place in the text has no members to look at, so it passes without a warning.
    if (object == JsonPlaces::NONE) return;
    const auto& keys = json_detail::RecordTable<Record>::keys;
    for (int member : table.places.Children(object)) {
        const std::string_view key = table.places.Key(member);
        bool known = false;
        for (std::string_view declared : keys)
            known = known || (table.ignoreCase ? json_detail::EqualsIgnoreAsciiCase(key, declared)
                                               : key == declared);
        if (known) continue;
        std::string hint;
        // Finds something only under exact matching: declared "speed" and written "Speed" gives
        // the hint, while with ignoreCase that key was already known above.
        for (std::string_view declared : keys)
            if (json_detail::EqualsIgnoreAsciiCase(key, declared))
                hint = " (the game matches keys exactly: write " + std::string(declared) + ")";
        report.Warning(table.file, table.LineOf(member), id,
                       "key " + std::string(key) + " is not read by the game" + hint);
    }
}

}  // namespace lantern
