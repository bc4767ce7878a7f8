/*
 * Reads all rows before moving them into the caller's table, so a parse failure leaves that table
 * untouched.
 */
#include "game/presentation/prompt_texts.h"

#include <vector>

#include "engine/json/json_reader.h"

namespace lantern {

bool ParsePromptTexts(std::string_view json, PromptTextTable& table, std::string& error) {
    JsonReader reader;
    std::vector<SimpleTextRow> rows;
    if (!reader.ReadArray(json, rows, JsonKeyMatch::IgnoreAsciiCase)) {
        error = reader.Error();
        return false;
    }
    for (SimpleTextRow& row : rows) {
        // try_emplace also keeps the text of an id the table already held.
        if (!row.ID.empty()) table.try_emplace(std::move(row.ID), std::move(row.Text));
    }
    return true;
}

}  // namespace lantern
