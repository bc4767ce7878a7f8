/*
 * Brings a save record that has just been parsed into the ranges and relations the game relies on,
 * and appends a line of text to the caller's list for what it drops, clamps or fills in.
 * RepairSaveRecord runs one pass per part of the record, all sharing one RepairLog. The passes
 * follow one pattern: read the old list, build a corrected one beside it, then move that into the
 * record, so the positions in messages are those of the list as it was read. Names are settled
 * before the states that depend on them: the team before character states, the owned tools before
 * tool states.
 */
#include "game/flow/save_record_repairs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/json/json_number.h"
#include "engine/text/format.h"
#include "game/party/party_model.h"
#include "game/party/tool_model.h"

namespace lantern {
namespace {

const std::string MAIN_CHARACTER(PartyModel::MainCharacterName);

// Keeps a reference to the caller's vector, so it must not outlive it; entries already there stay
// and new ones follow them as "field: what".
class RepairLog {
public:
    explicit RepairLog(std::vector<std::string>& out) : out_(out) {}
    void Add(const std::string& field, const std::string& what) {
        out_.push_back(field + ": " + what);
    }

private:
    std::vector<std::string>& out_;
};

// Names one list entry the way messages show it: "toolStates" and 2 give "toolStates[2]".
std::string At(std::string_view list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Returns a value from 0 to MAX_SAVED_POINTS, both included, and logs only when it had to change:
// -5 comes back as 0 with an entry, 0 comes back silently.
int32_t ClampPoints(int32_t value, const std::string& field, RepairLog& log) {
    if (value < 0) {
        log.Add(field, FormatText("{0} 低于 0，改为 0", value));
        return 0;
    }
    if (value > MAX_SAVED_POINTS) {
        log.Add(field, FormatText("{0} 高于 {1}，改为 {1}", value, MAX_SAVED_POINTS));
        return MAX_SAVED_POINTS;
    }
    return value;
}

// Ids and names of a list: empty ones and repeats go, the first of each stays.
std::vector<std::string> DistinctNames(const std::vector<std::string>& names,
                                       std::string_view field, RepairLog& log) {
    std::vector<std::string> kept;
    std::set<std::string, std::less<>> seen;
    // The index counts input entries, not kept ones: for "a", "", "a" the result is just "a", and
    // the log names positions 1 and 2.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty()) {
            log.Add(At(field, i), "为空，已去掉");
        } else if (!seen.insert(name).second) {
            log.Add(At(field, i), Quoted(name) + " 重复，已去掉");
        } else {
            kept.push_back(name);
        }
    }
    return kept;
}

void RepairHeader(SaveData& record, RepairLog& log) {
    // An enum read from a file can hold a number with no enumerator, so it is compared, and shown
    // in the message, as an int.
    const int mode = static_cast<int>(record.gameplayMode);
    if (mode != static_cast<int>(GameplayMode::Classic) &&
        mode != static_cast<int>(GameplayMode::Modern)) {
        log.Add("gameplayMode", FormatText("{0} 不是 0（经典）或 1（现代），按 0 读取", mode));
        record.gameplayMode = GameplayMode::Classic;
    }
    // A missing time is accepted without an entry; only text that is present and malformed is
    // dropped.
    if (record.saveTime && !IsSaveTimeText(*record.saveTime)) {
        log.Add("saveTime", Quoted(*record.saveTime) + " 不是 yyyy-MM-dd HH:mm:ss 的时间，已去掉");
        record.saveTime.reset();
    }
    if (record.screenshotName) {
        log.Add("screenshotName", "游戏从不设置，已去掉");
        record.screenshotName.reset();
    }
    if (!record.storyFlags.empty()) {
        log.Add("storyFlags", FormatText("游戏从不写入，已去掉 {0} 项", record.storyFlags.size()));
        record.storyFlags.clear();
    }
}

// Leaves a team of distinct names that contains the main character, and at most one state per
// member, in range. A main character who is present but not first keeps that place; only a missing
// one is inserted at the front.
void RepairTeam(SaveData& record, const SaveContentRules& rules, RepairLog& log) {
    std::vector<std::string> team = DistinctNames(record.teamMembers, "teamMembers", log);
    if (std::find(team.begin(), team.end(), MAIN_CHARACTER) == team.end()) {
        log.Add("teamMembers", "没有 " + MAIN_CHARACTER + "，已补在队首");
        team.insert(team.begin(), MAIN_CHARACTER);
    }
    // The first state of each member counts; they are kept in team order, as saved.
    std::map<std::string, CharacterState, std::less<>> states;
    for (size_t i = 0; i < record.characterStates.size(); ++i) {
        // A copy, so clamping leaves the record's own list untouched until the ordered one
        // replaces it at the end.
        CharacterState state = record.characterStates[i];
        const std::string field = At("characterStates", i);
        if (std::find(team.begin(), team.end(), state.name) == team.end()) {
            log.Add(field, Quoted(state.name) + " 不在 teamMembers 中，已去掉");
            continue;
        }
        // Tested before the clamps, so a dropped repeat adds one entry and no notes about points
        // nobody will read.
        if (states.contains(state.name)) {
            log.Add(field, Quoted(state.name) + " 重复，已去掉");
            continue;
        }
        state.currentHp = ClampPoints(state.currentHp, field + ".currentHp", log);
        state.currentSkillCost =
            ClampPoints(state.currentSkillCost, field + ".currentSkillCost", log);
        states.emplace(state.name, state);
    }
    // Walking the team rather than the map gives team order; the map alone would sort the states
    // by name.
    std::vector<CharacterState> ordered;
    for (const std::string& name : team) {
        if (auto it = states.find(name); it != states.end()) {
            ordered.push_back(it->second);
        } else if (auto start = rules.startingStates.find(name);
                   start != rules.startingStates.end()) {
            // Without a state the member would have no HP at all: 墨川 would count as dead.
            log.Add("characterStates",
                    FormatText("{0} 没有状态，按角色表补上（心力 {1}，技能消耗 {2}）", name,
                               start->second.currentHp, start->second.currentSkillCost));
            ordered.push_back(start->second);
        }
        // A name the tables do not know has no start; the restore drops it anyway.
    }
    record.teamMembers = std::move(team);
    record.characterStates = std::move(ordered);
}

// A durability as saved, brought into the tool's range; a value no game writes (below 0,
// missing, no number) tells nothing of the tool's wear, so it counts as a new tool's.
float RepairedDurability(const ToolState& state, const std::optional<double>& saved,
                         const SaveContentRules& rules, const std::string& field, RepairLog& log) {
    // The row decides both the upper limit and the fallback. With a maximum of 50, a saved 80
    // becomes 50, -3 becomes 50, and a saved 0 stays 0, because a worn-out tool is a valid state.
    const auto row = rules.maxDurability.find(state.toolID);
    const float* maximum = row == rules.maxDurability.end() ? nullptr : &row->second;
    // A tool the tables do not know is never drawn or used; its value is kept as it is.
    const float fresh = maximum ? *maximum : 0.0f;
    const std::string freshText =
        maximum ? FormatText("按满耐久 {0} 读取", *maximum) : std::string("按 0 读取");
    // As the record's float field reads it: the nearest float, none beyond the range.
    const float narrowed = saved ? json_detail::ClampToFloat(*saved) : 0.0f;
    // A number such as 1e40 is present but has no finite float, so it is handled like a missing
    // one. This test must come first: the lines below dereference the optional.
    if (!saved || !std::isfinite(narrowed)) {
        log.Add(field, "缺少或不是可用的数字，" + freshText);
        return fresh;
    }
    // The messages show the number at the file's precision, not the rounded float.
    const double value = *saved;
    if (value < 0) {
        log.Add(field, FormatText("{0} 低于 0，", value) + freshText);
        return fresh;
    }
    // Compares the float, not the double: 0.7 as a double is slightly larger than 0.7 as a float,
    // so a tool saved at a maximum of 0.7 would otherwise be reported as above it.
    if (maximum && narrowed > *maximum) {
        log.Add(field, FormatText("{0} 高于最大耐久 {1}，改为 {1}", value, *maximum));
        return *maximum;
    }
    return state.currentDurability;
}

// Leaves exactly one state per owned tool, in the order of ownedToolIDs. `savedDurabilities` runs
// parallel to record.toolStates as read, so nothing may remove or reorder those states before this
// loop.
void RepairTools(SaveData& record, const std::vector<std::optional<double>>& savedDurabilities,
                 const SaveContentRules& rules, RepairLog& log) {
    std::vector<std::string> owned = DistinctNames(record.ownedToolIDs, "ownedToolIDs", log);
    std::map<std::string, ToolState, std::less<>> states;
    for (size_t i = 0; i < record.toolStates.size(); ++i) {
        ToolState state = record.toolStates[i];
        const std::string field = At("toolStates", i);
        if (std::find(owned.begin(), owned.end(), state.toolID) == owned.end()) {
            log.Add(field, Quoted(state.toolID) + " 不在 ownedToolIDs 中，已去掉");
            continue;
        }
        if (states.contains(state.toolID)) {
            log.Add(field, Quoted(state.toolID) + " 重复，已去掉");
            continue;
        }
        // Stands in for positions past the end of the list, which then count as missing. Being a
        // named object, it lets the reference below bind without copying the optional.
        static const std::optional<double> unsaved;
        const std::optional<double>& saved =
            i < savedDurabilities.size() ? savedDurabilities[i] : unsaved;
        state.currentDurability =
            RepairedDurability(state, saved, rules, field + ".currentDurability", log);
        // The clamped value is kept apart so that the message can show both the old count and the
        // new one.
        const int32_t cracks = std::clamp(state.repairCount, 0, ToolModel::MAX_REPAIR_COUNT);
        if (cracks != state.repairCount)
            log.Add(field + ".repairCount",
                    FormatText("{0} 不在 0 到 {1} 之间，改为 {2}", state.repairCount,
                               ToolModel::MAX_REPAIR_COUNT, cracks));
        state.repairCount = cracks;
        states.emplace(state.toolID, state);
    }
    std::vector<ToolState> ordered;
    for (const std::string& id : owned) {
        if (auto it = states.find(id); it != states.end()) {
            ordered.push_back(it->second);
            continue;
        }
        // An owned tool without a state starts at its maximum, or at 0 when the tables have no row
        // for it.
        const auto row = rules.maxDurability.find(id);
        const float fresh = row == rules.maxDurability.end() ? 0.0f : row->second;
        log.Add("toolStates",
                FormatText("{0} 没有状态，按新得到的道具读取（耐久 {1}）", id, fresh));
        ordered.push_back({id, fresh, 0});
    }
    record.ownedToolIDs = std::move(owned);
    record.toolStates = std::move(ordered);
}

// The position of the last entry of each name in `list`, the name read by `nameOf`.
template <class Entry, class NameOf>
std::map<std::string, size_t, std::less<>> LastPositions(const std::vector<Entry>& list,
                                                         NameOf nameOf) {
    // For the names A, B, A this gives A → 2 and B → 1. Callers keep entry i only if its name maps
    // to i, so entry 0 goes as a repeat.
    std::map<std::string, size_t, std::less<>> last;
    for (size_t i = 0; i < list.size(); ++i)
        last[nameOf(list[i])] = i;
    return last;
}

void RepairConsumedOptions(SaveData& record, RepairLog& log) {
    // The game reads a later entry of an event over an earlier one.
    auto last = LastPositions(record.eventConsumedOptions,
                              [](const EventConsumedData& e) { return e.eventID; });
    std::vector<EventConsumedData> kept;
    for (size_t i = 0; i < record.eventConsumedOptions.size(); ++i) {
        const EventConsumedData& entry = record.eventConsumedOptions[i];
        const std::string field = At("eventConsumedOptions", i);
        if (entry.eventID.empty()) {
            log.Add(field, "事件 ID 为空，已去掉");
            continue;
        }
        // Each ID in the list is already a key of the map, so operator[] only looks up here and
        // adds nothing.
        if (last[entry.eventID] != i) {
            log.Add(field, Quoted(entry.eventID) + " 重复，以后一条为准，已去掉");
            continue;
        }
        // The event stays even if none of its indices survive: 0, 0, -1 leaves just 0, and a lone
        // -1 leaves an empty list.
        EventConsumedData repaired{entry.eventID, {}};
        for (size_t j = 0; j < entry.consumedIndices.size(); ++j) {
            const int32_t index = entry.consumedIndices[j];
            const std::string indexField = At(field + ".consumedIndices", j);
            if (index < 0 || index >= SAVED_OPTION_COUNT) {
                log.Add(indexField, FormatText("{0} 不是选项的位置（0 到 {1}），已去掉", index,
                                               SAVED_OPTION_COUNT - 1));
            } else if (std::find(repaired.consumedIndices.begin(), repaired.consumedIndices.end(),
                                 index) != repaired.consumedIndices.end()) {
                log.Add(indexField, FormatText("{0} 重复，已去掉", index));
            } else {
                repaired.consumedIndices.push_back(index);
            }
        }
        kept.push_back(std::move(repaired));
    }
    record.eventConsumedOptions = std::move(kept);
}

void RepairOverrides(SaveData& record, RepairLog& log) {
    // The restore applies the overrides in order, so a later one for a location counts.
    auto last = LastPositions(record.locationEventOverrides,
                              [](const LocationEventOverride& o) { return o.locationName; });
    std::vector<LocationEventOverride> kept;
    for (size_t i = 0; i < record.locationEventOverrides.size(); ++i) {
        const LocationEventOverride& entry = record.locationEventOverrides[i];
        const std::string field = At("locationEventOverrides", i);
        // Both halves are required, since an override ties one location to one event.
        if (entry.locationName.empty() || entry.overrideEventID.empty()) {
            log.Add(field, "地点名或事件 ID 为空，已去掉");
        } else if (last[entry.locationName] != i) {
            log.Add(field, Quoted(entry.locationName) + " 重复，以后一条为准，已去掉");
        } else {
            kept.push_back(entry);
        }
    }
    record.locationEventOverrides = std::move(kept);
}

void RepairRandomNumbers(SaveData& record, RepairLog& log) {
    // The iterator moves on in one of two ways: ++ for a kept entry, or the result of erase for a
    // dropped one. Doing both would skip an entry.
    for (auto it = record.infoRandomNumbers.begin(); it != record.infoRandomNumbers.end();) {
        // These names refer into the map's element, so the messages have to be built before the
        // erase destroys it.
        const auto& [id, number] = *it;
        if (id.empty()) {
            log.Add("infoRandomNumbers", "有一项的 ID 为空，已去掉");
        } else if (number < 1 || number > MAX_INFO_RANDOM_NUMBER) {
            log.Add("infoRandomNumbers." + id,
                    FormatText("{0} 不在 1 到 {1} 之间，已去掉（下次显示时重新抽取）", number,
                               MAX_INFO_RANDOM_NUMBER));
        } else {
            ++it;
            continue;
        }
        it = record.infoRandomNumbers.erase(it);
    }
}

// True when the `count` characters at `from` are all ASCII digits and their number lies in
// low..high. It does no bounds check, so the caller must know the text is long enough.
bool Digits(const std::string& text, size_t from, size_t count, int low, int high) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high;
}

}  // namespace

// Accepts only the fixed 19-character layout. The length test comes first because the checks after
// it index the text directly. Each part is then tested against its own range, so "2024-13-01
// 00:00:00" fails on the month.
bool IsSaveTimeText(const std::string& text) {
    // 0123456789012345678
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19) return false;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    return Digits(text, 0, 4, 0, 9999) && Digits(text, 5, 2, 1, 12) && Digits(text, 8, 2, 1, 31) &&
           Digits(text, 11, 2, 0, 23) && Digits(text, 14, 2, 0, 59) &&
           Digits(text, 17, 2, 0, 60);  // a leap second
}

// Changes the record in place and cannot fail: what is unusable is dropped or replaced.
// ReadSaveRecordText calls it after settling the version, with one durability per tool state as
// the file wrote it, empty where the file had none.
void RepairSaveRecord(SaveData& record, const std::vector<std::optional<double>>& savedDurabilities,
                      const SaveContentRules& rules, std::vector<std::string>& repairs) {
    RepairLog log(repairs);
    RepairHeader(record, log);
    RepairTeam(record, rules, log);
    RepairTools(record, savedDurabilities, rules, log);
    // The result is a new list, so reading and then assigning the same field is sound. These two
    // lists need no table: unknown names stay, and only empty ones and repeats go.
    record.ownedInfoIDs = DistinctNames(record.ownedInfoIDs, "ownedInfoIDs", log);
    record.unlockedLocations = DistinctNames(record.unlockedLocations, "unlockedLocations", log);
    RepairConsumedOptions(record, log);
    RepairOverrides(record, log);
    RepairRandomNumbers(record, log);
}

}  // namespace lantern
