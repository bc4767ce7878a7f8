#pragma once
// The prompt texts table, texts.json: an array of {"ID", "Text"} rows.
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/json/json_fields.h"

namespace lantern {

struct SimpleTextRow {
    std::string ID;
    std::string Text;
};
template <>
struct JsonFields<SimpleTextRow> {
    static constexpr auto fields = std::tuple{
        Field("ID", &SimpleTextRow::ID),
        Field("Text", &SimpleTextRow::Text),
    };
};

using PromptTextTable = std::unordered_map<std::string, std::string>;

// Fills `table` from the JSON text: rows without id are skipped and the first row of a
// repeated id wins.  False, with the reason in `error`, when the text does not parse.
bool ParsePromptTexts(std::string_view json, PromptTextTable& table, std::string& error);

}  // namespace lantern
