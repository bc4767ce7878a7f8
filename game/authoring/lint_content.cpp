/*
 * Loads the content tables into one LintContent for the checks to share. Each table's text is read
 * and scanned for positions, then parsed into rows; a missing or refused table leaves a finding,
 * and loading goes on with the next one. Rows are kept beside the nodes of the position scan, so
 * that a finding about a row can be placed on its line. LoadLintContent runs all the loaders first
 * and only then builds the indexes and id sets, which are drawn from the loaded rows.
 */
#include "game/authoring/lint_content.h"

#include "engine/json/json_reader.h"
#include "engine/storage/file_read.h"

namespace lantern {
namespace {

// Tables without which the game scene has no story to play.
bool Required(const LintTable& table) {
    // The exact relative path is compared, so a table file that is renamed has to be changed here
    // too, or its absence drops from an error to a warning.
    return table.file == "Data/events.json" || table.file == "Data/rewards.json" ||
           table.file == "Scenes/GameScene.json" || table.file == "Data/Character.json";
}

// Reads the text and checks that it is JSON; false (with the finding) when it is not.
bool ReadTableText(const std::filesystem::path& folder, LintTable& table, bool ignoreCase,
                   LintReport& report) {
    // Kept on the table so that later position lookups match keys by the same case rule as the
    // reader.
    table.ignoreCase = ignoreCase;
    std::optional<std::string> text = ReadWholeFile(folder / table.file);
    if (!text) {
        if (Required(table))
            report.Error(table.file, 0, "-", "table missing; the game reads it as empty");
        else
            report.Warning(table.file, 0, "-", "table missing; the game reads it as empty");
        return false;
    }
    table.present = true;
    // The game drops a byte-order mark before parsing; so do positions.
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    table.text = std::move(*text);
    // reserve may move the buffer, so it comes before the line index and the scan are made from
    // the text.
    table.text.reserve(table.text.size() + JSON_READ_PADDING);
    table.lines = LineIndex(table.text);
    if (!table.places.Scan(table.text)) {
        const std::size_t at = table.places.ErrorOffset();
        report.Add(LintSeverity::Error, table.file, table.lines.Line(at), "-",
                   "does not parse: " + table.places.ErrorText(), table.lines.Column(at));
        return false;
    }
    // The byte-by-byte search only runs once the fast check found a fault.
    if (const std::size_t bad = simdjson::validate_utf8(table.text.data(), table.text.size())
                                    ? std::string::npos
                                    : FirstInvalidUtf8(table.text);
        bad != std::string::npos) {
        // The scan has passed by now, so this catches bad bytes in a text whose JSON structure is
        // sound.
        report.Add(LintSeverity::Error, table.file, table.lines.Line(bad), "-",
                   "does not parse: text that is not UTF-8", table.lines.Column(bad));
        return false;
    }
    return true;
}

// A reader's complaint about the table's shape (an object where an array belongs).
void ShapeError(LintTable& table, const std::string& error, LintReport& report) {
    report.Error(table.file, 1, "-", "not read by the game: " + error);
}

// The node a reader's warning place ("第一章[3].事件选项1.successProbability") names.
int NodeOfPlace(const LintTable& table, std::string_view place) {
    // Walks down from the root, one step for each key or bracketed index. For "第一章[3].事件选项1" it
    // takes the member 第一章, then its fourth child, since indexes count from 0, then the member
    // 事件选项1. A step that cannot be followed ends the walk, and the deepest node reached is
    // returned, so the warning still gets a line close by.
    const JsonPlaces& places = table.places;
    int node = 0;
    std::size_t i = 0;
    while (i < place.size() && node != JsonPlaces::NONE) {
        if (place[i] == '.') {
            ++i;
            continue;
        }
        if (place[i] == '[') {
            const std::size_t close = place.find(']', i);
            if (close == std::string_view::npos) break;
            const std::size_t index = std::stoul(std::string(place.substr(i + 1, close - i - 1)));
            const std::vector<int> children = places.Children(node);
            if (index >= children.size()) break;
            node = children[index];
            i = close + 1;
            continue;
        }
        // After the last key stop is npos; stop - i is then larger than what is left, and substr
        // clips it to the end of the place.
        const std::size_t stop = place.find_first_of(".[", i);
        const std::string_view key = place.substr(i, stop - i);
        const int member = places.Member(node, key, table.ignoreCase);
        if (member == JsonPlaces::NONE) break;
        node = member;
        i = stop == std::string_view::npos ? place.size() : stop;
    }
    return node;
}

// A reader's warnings, each at its value's line and named by its row's id: the place
// names the row by its position ("第一章[3].事件选项1.successProbability" or "[3].hp").
void ReportReaderWarnings(const LintTable& table, const std::vector<std::string>& warnings,
                          std::string_view idKey, LintReport& report) {
    for (const std::string& warning : warnings) {
        // Splits at the last ": ", so an earlier one inside a key stays part of the place.
        const std::size_t colon = warning.rfind(": ");
        const std::string_view place = std::string_view(warning).substr(0, colon);
        // The place up to the first ] names the row and the rest names the field: "[3].hp" gives
        // the row "[3]" and, once the dot is dropped, the field "hp". Without a ] the whole place
        // serves as both.
        const std::size_t rowEnd = place.find(']');
        const std::string_view rowPlace =
            rowEnd == std::string_view::npos ? place : place.substr(0, rowEnd + 1);
        std::string_view field =
            rowEnd == std::string_view::npos ? place : place.substr(rowEnd + 1);
        if (field.starts_with(".")) field.remove_prefix(1);
        const int node = NodeOfPlace(table, place);
        const std::string id = RawMemberText(table, NodeOfPlace(table, rowPlace), idKey);
        // A warning about the row itself, such as "[3]", leaves the field empty, and the whole
        // place is named instead.
        report.Warning(table.file, table.LineOf(node), id,
                       std::string(field.empty() ? place : field) + " is " +
                           warning.substr(colon + 2) + "; the game reads it as absent");
    }
}

// An array-rooted table read as the game reads it.
template <typename Row>
void LoadArrayTable(const std::filesystem::path& folder, LintTable& table, JsonKeyMatch match,
                    LintRows<Row>& out, std::string_view idKey, LintReport& report) {
    const bool ignoreCase = match == JsonKeyMatch::IgnoreAsciiCase;
    if (!ReadTableText(folder, table, ignoreCase, report)) return;
    JsonReader reader;
    if (!reader.ReadArray(table.text, out.rows, match))
        return ShapeError(table, reader.Error(), report);
    // Reached only when both the scan and the reader took the text; a table refused by either
    // returns earlier.
    table.readable = true;
    ReportReaderWarnings(table, reader.Warnings(), idKey, report);
    // Node 0 is the root array, so these are the nodes of its rows.
    out.nodes = table.places.ObjectElements(0);
}

void LoadEvents(LintContent& c, LintReport& report) {
    LintTable& table = c.eventsTable;
    if (!ReadTableText(c.folder, table, true, report)) return;
    std::string error;
    std::vector<std::string> warnings;
    if (!ParseEventSheets(table.text, c.sheets, error, &warnings))
        return ShapeError(table, error, report);
    table.readable = true;
    ReportReaderWarnings(table, warnings, "事件ID", report);
    // Only the first sheet supplies the events, and the nodes come from the root's first member to
    // match it; taking one of them from another sheet would put findings on the wrong lines. Later
    // sheets are still parsed, so their warnings are reported. A file without sheets counts as
    // readable and gives no events.
    if (c.sheets.empty()) return;
    c.events.rows = c.sheets.front().rows;
    c.events.nodes = table.places.ObjectElements(table.places.FirstMember(0));
}

// Follows the steps of LoadArrayTable, but through the story's own row parser, which hands back
// its error and warnings directly instead of keeping them in a JsonReader.
void LoadRewards(LintContent& c, LintReport& report) {
    LintTable& table = c.rewardsTable;
    if (!ReadTableText(c.folder, table, true, report)) return;
    std::string error;
    std::vector<std::string> warnings;
    if (!ParseRewardRows(table.text, c.rewards.rows, error, &warnings))
        return ShapeError(table, error, report);
    table.readable = true;
    ReportReaderWarnings(table, warnings, "奖励ID", report);
    c.rewards.nodes = table.places.ObjectElements(0);
}

void LoadScene(LintContent& c, LintReport& report) {
    LintTable& table = c.sceneTable;
    if (!ReadTableText(c.folder, table, false, report)) return;
    JsonReader reader;
    if (!reader.ReadRecord(table.text, c.scene, JsonKeyMatch::Exact))
        return ShapeError(table, reader.Error(), report);
    table.readable = true;
    ReportReaderWarnings(table, reader.Warnings(), "locationName", report);
    // The game names an unnamed world map itself.
    if (c.scene.worldMap.name.empty()) c.scene.worldMap.name = "WorldMap";
    // One file holds both lists, so each takes its nodes from its own member instead of the root.
    // The rows are copied, not moved, which leaves scene complete.
    c.locations.rows = c.scene.locations;
    c.locations.nodes = table.places.ObjectElements(table.places.Member(0, "locations", false));
    c.subMaps.rows = c.scene.subMaps;
    c.subMaps.nodes = table.places.ObjectElements(table.places.Member(0, "subMaps", false));
}

void LoadCharacters(LintContent& c, LintReport& report) {
    LintTable& table = c.charactersTable;
    if (!ReadTableText(c.folder, table, false, report)) return;
    // The game reads the bare array wrapped as {"items": …}.
    JsonReader reader;
    CharacterDataArray wrapper;
    if (!reader.ReadRecord("{\"items\":" + table.text + "}", wrapper, JsonKeyMatch::Exact))
        return ShapeError(table, reader.Error(), report);
    // The reader saw only the wrapped text, so the root's kind is taken from the scan of the file
    // itself. That scan also keeps the positions free of any shift from the added prefix.
    if (table.places.At(0).kind != '[')
        return ShapeError(table, "expected an array at the root of the JSON text", report);
    table.readable = true;
    std::vector<std::string> warnings = reader.Warnings();
    // The warnings name places in the wrapped text. Cutting the five letters of "items" turns
    // "items[3].hp" into "[3].hp", which NodeOfPlace can follow from the file's own root array.
    for (std::string& w : warnings)
        if (w.starts_with("items")) w.erase(0, 5);
    ReportReaderWarnings(table, warnings, "id", report);
    c.characters.rows = std::move(wrapper.items);
    c.characters.nodes = table.places.ObjectElements(0);
}

// An object-rooted table read as the game reads it (keys matched exactly).
template <typename Record>
bool LoadRecordTable(const std::filesystem::path& folder, LintTable& table, Record& out,
                     std::string_view idKey, LintReport& report) {
    if (!ReadTableText(folder, table, false, report)) return false;
    JsonReader reader;
    // On false the finding is already in the report, and the callers return without taking
    // anything from out.
    if (!reader.ReadRecord(table.text, out, JsonKeyMatch::Exact)) {
        ShapeError(table, reader.Error(), report);
        return false;
    }
    table.readable = true;
    ReportReaderWarnings(table, reader.Warnings(), idKey, report);
    return true;
}

void LoadInfos(LintContent& c, LintReport& report) {
    LintTable& table = c.infoTable;
    InfoItemList list;
    if (!LoadRecordTable(c.folder, table, list, "id", report)) return;
    c.infos.rows = std::move(list.items);
    // The rows sit under the items member, so their nodes are taken from there and not from the
    // root object.
    c.infos.nodes = table.places.ObjectElements(table.places.Member(0, "items", false));
}

void LoadDeaths(LintContent& c, LintReport& report) {
    LintTable& table = c.deathTable;
    DeathTable deaths;
    if (!LoadRecordTable(c.folder, table, deaths, "deathId", report)) return;
    // A file without a deaths list and one with an empty list both end with no rows; only this
    // flag tells them apart.
    c.deathListGiven = deaths.deaths.has_value();
    if (!c.deathListGiven) return;
    c.deaths.rows = std::move(*deaths.deaths);
    c.deaths.nodes = table.places.ObjectElements(table.places.Member(0, "deaths", false));
}

void LoadTips(LintContent& c, LintReport& report) {
    LintTable& table = c.loadingTable;
    LoadingConfigTable tips;
    if (!LoadRecordTable(c.folder, table, tips, "id", report)) return;
    c.tips.rows = std::move(tips.items);
    c.tips.nodes = table.places.ObjectElements(table.places.Member(0, "items", false));
}

template <typename Row, typename Key>
void Collect(const LintRows<Row>& rows, IdSet& ids, Key key) {
    // Nothing is filtered here, so an empty id is collected like any other.
    for (const Row& row : rows.rows)
        ids.emplace(key(row));
}

}  // namespace

int LintTable::LineOf(int node) const {
    if (node == JsonPlaces::NONE || places.Empty()) return present ? 1 : 0;
    return lines.Line(places.Offset(node));
}

int LintTable::MemberNode(int object, std::initializer_list<std::string_view> path) const {
    int node = object;
    // Stops at the first missing key and returns the last node found. For the path a, b with b
    // absent that is the node of a; with a absent it is object itself, so a finding about a
    // missing value lands on what encloses it.
    for (std::string_view key : path) {
        const int member = places.Member(node, key, ignoreCase);
        if (member == JsonPlaces::NONE) return node;
        node = member;
    }
    return node;
}

int LintTable::LineOf(int object, std::initializer_list<std::string_view> path) const {
    return LineOf(MemberNode(object, path));
}

std::string RawMemberText(const LintTable& table, int object, std::string_view key) {
    const int node = table.places.Member(object, key, table.ignoreCase);
    // A missing key and a value that is not a string, such as a number, both give an empty text.
    if (node == JsonPlaces::NONE || table.places.At(node).kind != '"') return {};
    const auto& n = table.places.At(node);
    // Ids carry no escaped quotes; the raw text up to the closing quote is the id.
    const std::size_t close = table.text.find('"', n.offset + 1);
    // The offset is that of the opening quote: with quotes at 10 and 14, the three characters from
    // 11 are taken. Escapes stay as they are written in the file.
    return table.text.substr(n.offset + 1, close - n.offset - 1);
}

std::vector<LintTable*> LintContent::Tables() {
    // A new table has to be added here as well: tablesRead is counted from this list, so one left
    // out would be loaded but not counted. The pointers lead into this content and must not
    // outlive it.
    return {&eventsTable,
            &rewardsTable,
            &charactersTable,
            &toolsTable,
            &infoTable,
            &dialoguesTable,
            &textsTable,
            &passwordTable,
            &inferenceDataTable,
            &inferenceInfoTable,
            &inferenceFeedbackTable,
            &inferenceOptionsTable,
            &sceneTable,
            &deathTable,
            &loadingTable};
}

const RewardRow* LintContent::Reward(std::string_view id) const {
    // The index is built at the end of LoadLintContent. An id it does not hold gives null, and the
    // row returned stays owned by the content.
    const auto it = rewardIndex.find(id);
    return it == rewardIndex.end() ? nullptr : it->second.get();
}

const EventRow* LintContent::Event(std::string_view id) const {
    // An event that stands only in a later sheet is not found, since the index is built from
    // c.events, which holds the first sheet.
    const auto it = eventIndex.find(id);
    return it == eventIndex.end() ? nullptr : it->second.get();
}

void LoadLintContent(const std::filesystem::path& folder, LintContent& c, LintReport& report) {
    c.folder = folder;
    LoadEvents(c, report);
    LoadRewards(c, report);
    LoadScene(c, report);
    LoadCharacters(c, report);
    LoadInfos(c, report);
    // The match mode is chosen for each table: under Exact a key in another letter case is not
    // read, under IgnoreAsciiCase it is.
    LoadArrayTable(folder, c.toolsTable, JsonKeyMatch::Exact, c.tools, "工具ID", report);
    LoadArrayTable(folder, c.dialoguesTable, JsonKeyMatch::Exact, c.dialogues, "对话ID", report);
    LoadArrayTable(folder, c.textsTable, JsonKeyMatch::IgnoreAsciiCase, c.texts, "ID", report);
    LoadArrayTable(folder, c.passwordTable, JsonKeyMatch::IgnoreAsciiCase, c.passwords, "id",
                   report);
    LoadArrayTable(folder, c.inferenceDataTable, JsonKeyMatch::Exact, c.rules, "Logic_ID", report);
    LoadArrayTable(folder, c.inferenceInfoTable, JsonKeyMatch::Exact, c.clues, "Inf_ID", report);
    LoadArrayTable(folder, c.inferenceFeedbackTable, JsonKeyMatch::Exact, c.feedbacks,
                   "Logic_Group_ID", report);
    LoadArrayTable(folder, c.inferenceOptionsTable, JsonKeyMatch::IgnoreAsciiCase, c.answers,
                   "ChoiceId", report);
    LoadDeaths(c, report);
    LoadTips(c, report);
    for (LintTable* table : c.Tables())
        if (table->present) ++report.tablesRead;

    // The rows must be complete by now: the indexes and sets below are built once, and a row added
    // later would be missing from them.
    c.eventIndex = BuildEventIndex(c.events.rows);
    c.rewardIndex = BuildLenientRewardIndex(c.rewards.rows);
    Collect(c.infos, c.infoIds, [](const InfoItem& r) { return r.id; });
    Collect(c.tools, c.toolIds, [](const ToolRow& r) { return r.ToolID; });
    Collect(c.characters, c.roleIds, [](const CharacterData& r) { return r.id; });
    Collect(c.locations, c.locationNames,
            [](const SceneLocationData& r) { return r.locationName; });
    Collect(c.subMaps, c.subMapNames, [](const SceneMapData& r) { return r.name; });
    // The world map stands outside the subMaps list, so its name is added to a copy; subMapNames
    // itself stays without it and has to be filled before this line.
    c.mapNames = c.subMapNames;
    c.mapNames.insert(c.scene.worldMap.name);
    Collect(c.passwords, c.passwordIds, [](const PasswordPuzzleData& r) { return r.id; });
    Collect(c.rules, c.ruleGroups, [](const InferenceRow& r) { return r.Logic_Group_ID; });
    Collect(c.clues, c.clueIds, [](const InferenceInfoRow& r) { return r.Inf_ID; });
}

}  // namespace lantern
