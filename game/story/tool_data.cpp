/*
 * Reads the tool table and interprets the numbers its rows carry as text. The two text parsers
 * accept a value only if the whole trimmed text is a number, and the durability functions build on
 * the decimal one. Loading keeps the texts unchanged, so the fallback to 1 is applied whenever a
 * maximum is asked for.
 */
#include "game/story/tool_data.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "engine/text/floating_text.h"

namespace lantern {
namespace {

std::string_view TrimAsciiSpace(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<float> ParseDecimalText(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus removed, "+-3" would otherwise read as -3.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [end, error] =
        ReadFloating(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The number must use up the whole text: "2.5x" leaves the x over and gives none.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> ParseWholeNumberText(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.5" stops at the point and "2147483648" is out of range, so both give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseMaxDurability(std::string_view text) {
    std::optional<float> value = ParseDecimalText(text);
    if (value && *value > 0) return value;
    return std::nullopt;
}

bool IsNonPositiveDurability(std::string_view text) {
    const std::optional<float> value = ParseDecimalText(text);
    // Text that is no number gives false here, so the loader's warning passes over an empty
    // durability.
    return value && *value <= 0;
}

float MaxDurabilityOf(const ToolRow& row) {
    // "2.5" gives 2.5, while "0", "-1" and "abc" all give 1.
    return ParseMaxDurability(row.Durability).value_or(1.0f);
}

std::vector<ToolRow> LoadToolTable() {
    std::optional<std::string> text = Resources::LoadText("Data/Tools");
    if (!text) {
        Log::Error("找不到道具数据文件：Resources/Data/Tools.json");
        return {};
    }
    std::vector<ToolRow> rows;
    JsonReader reader;
    if (!reader.ReadArray(*text, rows, JsonKeyMatch::Exact)) {
        Log::Error("解析道具JSON失败：" + reader.Error());
        return {};
    }
    reader.LogWarnings("Tools.json");
    for (const ToolRow& row : rows) {
        // This only warns; the row stays in the table with its text as written.
        if (IsNonPositiveDurability(row.Durability)) {
            Log::Warning("道具 " + row.ToolID + " 的耐久度不是正数：" + row.Durability +
                         "，按 1 处理");
        }
    }
    return rows;
}

}  // namespace lantern
