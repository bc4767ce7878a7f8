/*
 * Holds the fixed list of content tables, each paired with a reader function that turns the
 * table's text into TableRecords. A reader parses the text into typed rows and writes each row
 * back with WriteJson, so spacing and key order in the source do not affect the result. Sheet
 * names and row lists are appended in pairs, which keeps the two vectors of TableRecords parallel.
 * The readers append without clearing, so a caller passes a fresh TableRecords. On a parse failure
 * they return false with the error set and leave the records untouched.
 */
#include "game/authoring/table_catalog.h"

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "game/authoring/lint_content.h"

namespace lantern {
namespace {

// Appends one name and one row list together, so sheets[i] names rows[i]. A table with no rows
// still gets its sheet, with an empty list.
template <typename Row>
void Collect(const std::vector<Row>& rows, TableRecords& out, std::string sheet = {}) {
    out.sheets.push_back(std::move(sheet));
    std::vector<std::string>& written = out.rows.emplace_back();
    for (const Row& row : rows)
        written.push_back(WriteJson(row));
}

// Sheets keep the order ParseEventSheets gives them, and one without rows still adds an empty
// list. The rows are references, so each is dereferenced to write the record itself.
bool ReadEvents(const std::string& text, TableRecords& out, std::string& error) {
    std::vector<EventSheet> sheets;
    if (!ParseEventSheets(text, sheets, error)) return false;
    for (const EventSheet& sheet : sheets) {
        out.sheets.push_back(sheet.name);
        std::vector<std::string>& written = out.rows.emplace_back();
        for (const EventRef& row : sheet.rows)
            written.push_back(WriteJson(*row));
    }
    return true;
}

// Fills the single unnamed sheet by hand, because Collect would pass the reference to WriteJson
// instead of the record behind it.
bool ReadRewards(const std::string& text, TableRecords& out, std::string& error) {
    std::vector<RewardRef> rows;
    if (!ParseRewardRows(text, rows, error)) return false;
    out.sheets.emplace_back();
    std::vector<std::string>& written = out.rows.emplace_back();
    for (const RewardRef& row : rows)
        written.push_back(WriteJson(*row));
    return true;
}

// MATCH is a template argument, not a parameter, so that each instance is a plain function that
// fits the TableReader pointer.
template <typename Row, JsonKeyMatch MATCH>
bool ReadRows(const std::string& text, TableRecords& out, std::string& error) {
    JsonReader reader;
    std::vector<Row> rows;
    if (!reader.ReadArray(text, rows, MATCH)) return (error = reader.Error(), false);
    Collect(rows, out);
    return true;
}

// A table whose rows are the one list member of its root object.
template <typename Wrapper, auto LIST>
bool ReadWrapped(const std::string& text, TableRecords& out, std::string& error) {
    JsonReader reader;
    Wrapper wrapper;
    if (!reader.ReadRecord(text, wrapper, JsonKeyMatch::Exact))
        return (error = reader.Error(), false);
    const auto& list = wrapper.*LIST;
    // The list member may be declared optional. When it is absent the table reads as an empty
    // list, not as an error.
    if constexpr (requires { list.has_value(); }) {
        Collect(list.value_or(typename std::remove_cvref_t<decltype(list)>::value_type{}), out);
    } else {
        Collect(list, out);
    }
    return true;
}

// The whole scene becomes one row of one sheet, so comparing two TableRecords compares the
// complete scene.
bool ReadScene(const std::string& text, TableRecords& out, std::string& error) {
    JsonReader reader;
    GameSceneFile scene;
    if (!reader.ReadRecord(text, scene, JsonKeyMatch::Exact))
        return (error = reader.Error(), false);
    out.sheets.emplace_back();
    out.rows.push_back({WriteJson(scene)});
    return true;
}

constexpr JsonKeyMatch EXACT = JsonKeyMatch::Exact;
constexpr JsonKeyMatch ANY_CASE = JsonKeyMatch::IgnoreAsciiCase;

}  // namespace

// The list is built on the first call and shared afterwards, so references and pointers into it
// stay valid for the rest of the program.
const std::vector<TableEntry>& TableCatalog() {
    static const std::vector<TableEntry> tables = [] {
        using L = TableLayout;
        // The fields are positional, so an entry must keep its parts in step: ignoreCase has to
        // agree with the key match of its reader, and the listKey of a Wrapped table has to name
        // the member its reader is given, as "deaths" goes with &DeathTable::deaths.
        return std::vector<TableEntry>{
            {"Data/events.json", "events", L::Sheets, "", ShapeOf<EventRow>(), "事件ID", true,
             ReadEvents},
            {"Data/rewards.json", "rewards", L::Rows, "", ShapeOf<RewardRow>(), "奖励ID", true,
             ReadRewards},
            {"Data/Character.json", "Character", L::Rows, "", ShapeOf<CharacterData>(), "id", false,
             ReadRows<CharacterData, EXACT>},
            {"Data/Tools.json", "Tools", L::Rows, "", ShapeOf<ToolRow>(), "工具ID", false,
             ReadRows<ToolRow, EXACT>},
            {"Data/Info.json", "Info", L::Wrapped, "items", ShapeOf<InfoItem>(), "id", false,
             ReadWrapped<InfoItemList, &InfoItemList::items>},
            {"Data/dialogues.json", "dialogues", L::Rows, "", ShapeOf<DialogueRow>(), "对话ID",
             false, ReadRows<DialogueRow, EXACT>},
            {"Data/texts.json", "texts", L::Rows, "", ShapeOf<SimpleTextRow>(), "ID", true,
             ReadRows<SimpleTextRow, ANY_CASE>},
            {"Data/PasswordTable.json", "PasswordTable", L::Rows, "", ShapeOf<PasswordPuzzleData>(),
             "id", true, ReadRows<PasswordPuzzleData, ANY_CASE>},
            {"Data/InferenceData.json", "InferenceData", L::Rows, "", ShapeOf<InferenceRow>(),
             "Logic_ID", false, ReadRows<InferenceRow, EXACT>},
            {"Data/InferenceInfo.json", "InferenceInfo", L::Rows, "", ShapeOf<InferenceInfoRow>(),
             "Inf_ID", false, ReadRows<InferenceInfoRow, EXACT>},
            {"Data/InferenceFeedback.json", "InferenceFeedback", L::Rows, "",
             ShapeOf<InferenceFeedbackRow>(), "Logic_Group_ID", false,
             ReadRows<InferenceFeedbackRow, EXACT>},
            {"Data/InferenceOptions.json", "InferenceOptions", L::Rows, "",
             ShapeOf<InferenceOptionRow>(), "ChoiceId", true,
             ReadRows<InferenceOptionRow, ANY_CASE>},
            {"Scenes/GameScene.json", "GameScene", L::Record, "", ShapeOf<GameSceneFile>(), "",
             false, ReadScene},
            {"Data/DeathTable.json", "DeathTable", L::Wrapped, "deaths", ShapeOf<DeathData>(),
             "deathId", false, ReadWrapped<DeathTable, &DeathTable::deaths>},
            {"Data/loadingConfig.json", "loadingConfig", L::Wrapped, "items",
             ShapeOf<LoadingConfigData>(), "id", false,
             ReadWrapped<LoadingConfigTable, &LoadingConfigTable::items>},
        };
    }();
    return tables;
}

}  // namespace lantern
