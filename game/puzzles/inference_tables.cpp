/*
 * Loads the four puzzle tables through one shared JSON reader and answers lookups by scanning from
 * the first row. FindInfo and OptionsFor return pointers into the tables' own vectors, so these
 * hold only while the vectors are neither changed nor destroyed.
 */
#include "game/puzzles/inference_tables.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {
namespace {

template <class Row>
std::vector<Row> ReadTable(JsonReader& reader, const std::string& path, JsonKeyMatch match) {
    std::vector<Row> rows;
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return rows;
    if (!reader.ReadArray(*text, rows, match)) {
        Log::Warning("推理表 " + path + " 无法解析，按空表处理：" + reader.Error());
        // Returns a new empty vector instead of `rows`, so rows read before the error cannot pass
        // for a complete table.
        return {};
    }
    reader.LogWarnings(path);
    return rows;
}

}  // namespace

const InferenceInfoRow* InferenceTables::FindInfo(std::string_view id) const {
    for (const InferenceInfoRow& row : allInfos) {
        if (row.Inf_ID == id) return &row;
    }
    return nullptr;
}

int32_t InferenceTables::PenaltyOf(std::string_view logicGroupId) const {
    // An empty id yields 0 even if a feedback row has an empty id too; the other two lookups
    // compare an empty id like any other.
    if (logicGroupId.empty()) return 0;
    for (const InferenceFeedbackRow& row : allFeedbacks) {
        if (row.Logic_Group_ID == logicGroupId) return row.Default_Penalty;
    }
    return 0;
}

std::vector<const InferenceOptionRow*> InferenceTables::OptionsFor(std::string_view eventId) const {
    std::vector<const InferenceOptionRow*> options;
    for (const InferenceOptionRow& row : allOptions) {
        // Collects every match, unlike the lookups above, and an unknown event gives an empty
        // list.
        if (row.EventId == eventId) options.push_back(&row);
    }
    return options;
}

InferenceTables LoadInferenceTables(const InferenceTablePaths& paths) {
    JsonReader reader;
    InferenceTables tables;
    tables.allRules = ReadTable<InferenceRow>(reader, paths.inferenceDataPath, JsonKeyMatch::Exact);
    tables.allInfos =
        ReadTable<InferenceInfoRow>(reader, paths.inferenceInfoPath, JsonKeyMatch::Exact);
    tables.allFeedbacks =
        ReadTable<InferenceFeedbackRow>(reader, paths.inferenceFeedbackPath, JsonKeyMatch::Exact);
    // The answers' keys are matched without regard to letter case.
    tables.allOptions = ReadTable<InferenceOptionRow>(reader, paths.inferenceOptionsPath,
                                                      JsonKeyMatch::IgnoreAsciiCase);
    return tables;
}

}  // namespace lantern
