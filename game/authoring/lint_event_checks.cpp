// The event table: ids, options, branches, prerequisites, places and pictures.
#include <array>
#include <cstdio>

#include "engine/json/json_read_value.h"
#include "game/authoring/lint_checks.h"

namespace lantern {
namespace {

// Must stay in the order of the option pointers in CheckOptions, which pairs the two arrays by
// index.
constexpr std::array<std::string_view, 5> OPTION_KEYS = {"事件选项1", "事件选项2", "事件选项3",
                                                         "事件选项4", "事件选项5"};

// %g drops trailing zeros, so 1.5 prints as 1.5 and not as 1.500000. Its six significant digits,
// with sign and exponent, fit well within the buffer.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Names the kind for the message about an id that is not owned. Owned accepts ids of an
// unsupported kind, so the fallback "id" does not reach the log from there.
const char* KindName(ConditionType kind) {
    switch (kind) {
        case ConditionType::Info:
            return "information item";
        case ConditionType::Tool:
            return "tool";
        case ConditionType::Role:
            return "role";
        case ConditionType::Unsupported:
            break;
    }
    return "id";
}

// Tells whether an id exists in the table its condition type points to. An unsupported type
// answers true, so that a wrong type is reported once and not again for each of its ids.
bool Owned(const LintContent& c, ConditionType kind, std::string_view id) {
    switch (kind) {
        case ConditionType::Info:
            return c.infoIds.contains(id);
        case ConditionType::Tool:
            return c.toolIds.contains(id);
        case ConditionType::Role:
            return c.roleIds.contains(id);
        case ConditionType::Unsupported:
            break;
    }
    return true;
}

// Whether the reward table could be read, so that a missing outcome is worth a word.
bool RewardsReadable(const LintContent& c) {
    return c.rewardsTable.readable;
}

// Bundles what a finding about one option needs, so that the checks below pass only a field name
// and a text; the message then starts like "事件选项2.failId: ". Apart from `node` and `key` the
// members are references, so an OptionPlace must not outlive the event being checked. CheckOptions
// fills it by position, which ties it to this member order.
struct OptionPlace {
    const LintContent& c;
    const LintTable& table;
    LintReport& report;
    const std::string& id;
    int node;  // the option's object
    std::string key;

    // For a field that is absent, LineOf settles for the deepest part of the path that exists, so
    // the finding still lands on the option.
    int Line(std::string_view field) const { return table.LineOf(node, {field}); }
    void Error(std::string_view field, const std::string& what) const {
        report.Error(table.file, Line(field), id, key + "." + std::string(field) + ": " + what);
    }
    void Warning(std::string_view field, const std::string& what) const {
        report.Warning(table.file, Line(field), id, key + "." + std::string(field) + ": " + what);
    }
};

// An empty target is a warning, because the game then just closes the panel; an id found in
// neither table is an error. While either table is unreadable, KnownId accepts any id and no error
// is given.
void CheckBranchTarget(const OptionPlace& at, std::string_view field, const std::string& target,
                       std::string_view when) {
    if (target.empty()) {
        at.Warning(field, "empty: the panel closes " + std::string(when));
    } else if (!at.c.KnownId(target)) {
        at.Error(field, target + " is neither an event nor a reward");
    }
}

// Checks an option that has a condition type: first the type, then its ids, then both branches.
// The steps do not stop each other, so one option can collect several findings.
void CheckConditionOption(const OptionPlace& at, const OptionData& option) {
    const ConditionTypeName& type = option.conditionType;
    if (type.Kind() == ConditionType::Unsupported) {
        std::string exact;
        // Looks for a supported name that differs only in letter case. "tool" finds "Tool" and
        // gets a warning naming the right spelling; "Item" finds nothing and gets an error.
        for (std::string_view name : {"Info", "Tool", "Role"})
            if (json_detail::EqualsIgnoreAsciiCase(type.Text(), name)) exact = name;
        if (!exact.empty())
            at.Warning("conditionType", type.Text() + " is not " + exact +
                                            " (types compare exactly): the condition never "
                                            "holds and the option always takes noIdBranch");
        else
            at.Error("conditionType", type.Text() + " is no condition type (Info, Tool or Role)");
    }
    if (option.conditionIds.empty())
        at.Warning("conditionIds",
                   "no ids: the condition never holds and the option always takes noIdBranch");
    for (const std::string& id : option.conditionIds) {
        if (!Owned(at.c, type.Kind(), id))
            at.Error("conditionIds", id + " is no " + KindName(type.Kind()));
    }
    CheckBranchTarget(at, "hasIdBranch", option.hasIdBranch, "when the condition holds");
    CheckBranchTarget(at, "noIdBranch", option.noIdBranch, "when the condition fails");
    // Only a plain option hands a puzzle to the protagonist; a branch hands it no one,
    // so a wrong code could never be paid for.
    for (auto [field, target] :
         {std::pair<std::string_view, const std::string*>{"hasIdBranch", &option.hasIdBranch},
          {"noIdBranch", &option.noIdBranch}}) {
        // An id that is also an event is not looked up as a reward, because the event wins every
        // lookup and no puzzle would start.
        const RewardRow* reward = at.c.IsEvent(*target) ? nullptr : at.c.Reward(*target);
        if (reward && NatureRowOf(*reward).puzzle)
            at.Error(field, *target + " starts a puzzle from a condition branch");
    }
}

// Checks an option without a condition, which leads to successId or failId. An empty failId passes
// without a finding, unlike an empty successId.
void CheckPlainOption(const OptionPlace& at, const OptionData& option) {
    // Null for an empty id, an unknown id, an event's id, or any id the unread reward table would
    // have held; the branches below tell these apart, and say nothing in the last case.
    const RewardRow* success = at.c.Reward(option.successId);
    if (option.successId.empty()) {
        at.Warning("successId", "empty: a success leads nowhere and the panel closes");
    } else if (!success && RewardsReadable(at.c)) {
        if (at.c.IsEvent(option.successId))
            at.Warning("successId", option.successId +
                                        " is an event, not a reward: the click always goes "
                                        "through the augment step and the roll");
        else
            at.Error("successId", option.successId + " is neither an event nor a reward");
    }
    if (!option.failId.empty() && !at.c.KnownId(option.failId))
        at.Error("failId", option.failId + " is neither an event nor a reward");
    // The chance matters only where the click rolls.
    if (success && !RouteRolls(RouteOf(*success))) return;
    // Also reached when the success outcome was not found, since it is then unknown whether the
    // click rolls. Both 0 and 1 are accepted as they stand.
    const float chance = option.successProbability;
    if (chance < 0)
        at.Warning("successProbability", Number(chance) + " is below 0: the roll never succeeds");
    else if (chance > 1)
        at.Warning("successProbability",
                   Number(chance) + " is above 1: success is certain, as at 1");
}

// Walks the five option slots in order, reports gaps between them and sends each present option to
// the check for its kind. `index` counts present options from 0, as the button and the used-up
// record do.
void CheckOptions(const LintContent& c, const LintTable& table, int row, const EventRow& event,
                  LintReport& report) {
    const std::array<const HeapOptional<OptionData>*, 5> options = {
        &event.Option1, &event.Option2, &event.Option3, &event.Option4, &event.Option5};
    int index = 0;
    std::string firstGap;
    for (std::size_t k = 0; k < options.size(); ++k) {
        const std::string key(OPTION_KEYS[k]);
        if (!options[k]->has_value()) {
            // Only the first gap is remembered, so with slots 2 and 4 absent the warning for slot
            // 5 still names slot 2.
            if (firstGap.empty()) firstGap = key;
            continue;
        }
        const int node = table.MemberNode(row, {OPTION_KEYS[k]});
        // Raised only when an option follows a gap; absent slots at the end are normal. With slots
        // 1 and 3 filled, slot 3 is reported as option 1, because one present option came before
        // it.
        if (!firstGap.empty())
            report.Warning(table.file, table.LineOf(node), event.EventID,
                           firstGap + " is absent, so " + key + " is option " +
                               std::to_string(index) +
                               " (the button and the used-up record count present options)");
        // The first star follows the array's pointer, the second opens the optional, which
        // has_value() above has shown to be filled.
        const OptionData& option = **options[k];
        const OptionPlace at{c, table, report, event.EventID, node, key};
        if (option.displayText.empty()) at.Warning("displayText", "the button has no label");
        // Any text in conditionType makes this a condition option, even a type the game does not
        // support.
        if (!option.conditionType.empty())
            CheckConditionOption(at, option);
        else
            CheckPlainOption(at, option);
        // Covers the keys inside the option's object; CheckEvent does the same for the row around
        // it.
        CheckUnknownKeys<OptionData>(table, node, event.EventID, report);
        ++index;
    }
}

// Checks row `i` of the used sheet. The findings do not exclude each other, apart from the missing
// and the repeated id, so a row with a bad id still has its picture, links and options checked.
void CheckEvent(const LintContent& c, std::size_t i, LintReport& report) {
    const LintTable& table = c.eventsTable;
    const EventRow& event = *c.events.rows[i];
    const int row = c.events.NodeOf(i);
    const std::string& id = event.EventID;
    auto line = [&](std::string_view key) { return table.LineOf(row, {key}); };
    if (id.empty()) {
        report.Error(table.file, table.LineOf(row), "-", "row without 事件ID");
    } else if (c.eventIndex.at(id).get() != &event) {
        // The index keeps the first row of each id, so a row that is not the very object stored
        // there is a repeat. at() relies on the index having been built from these same rows.
        const EventRow* first = c.Event(id);
        std::size_t firstRow = 0;
        // Finds the first row's position to name its line. Stopping at `i` is enough, since the
        // first row with an id lies before its repeat.
        while (firstRow < i && c.events.rows[firstRow].get() != first)
            ++firstRow;
        report.Error(table.file, line("事件ID"), id,
                     "事件ID repeated; the game uses the first row (line " +
                         std::to_string(table.LineOf(c.events.NodeOf(firstRow))) +
                         ") and never this one");
    }
    if (!id.empty() && c.IsReward(id))
        report.Warning(table.file, line("事件ID"), id,
                       "is both an event and a reward; every lookup finds the event");
    if (!event.Scene.empty() && !PictureExists("Arts/Events/" + event.Scene))
        report.Error(table.file, line("事件场景（可能有多张场景图片）"), id,
                     "picture Arts/Events/" + event.Scene + " missing");
    for (const std::string& required : event.RequiredInfoIDs) {
        if (!PrerequisiteKnown(c, required))
            report.Error(table.file, line("是否需要前置信息才能开启事件"), id,
                         "prerequisite " + required + " is no role, tool or information item");
    }
    // An event without a place is allowed, so an empty name is not looked up.
    const std::string& place = event.EventLocation.TargetName();
    if (!place.empty() && !c.locationNames.contains(place))
        report.Error(table.file, table.LineOf(row, {"事件地点"}), id,
                     "事件地点 " + place + " is no location of the scene");
    for (const std::string& next : event.NextEventIDs) {
        if (!c.KnownId(next))
            report.Error(table.file, line("后置事件ID"), id,
                         "后置事件ID " + next + " is neither an event nor a reward");
    }
    // An animation event names no file of its own: the video is found by the event's id, so
    // renaming the event means renaming the video.
    if (event.IsAnimation() && !VideoExists(c, id))
        report.Error(table.file, line("事件类型"), id,
                     "animation video Videos/" + id + ".mp4 missing");
    CheckOptions(c, table, row, event, report);
    CheckUnknownKeys<EventRow>(table, row, id, report);
}

}  // namespace

// A known prefix, in any letter case, ties the id to one table: "Tool7" is looked for among the
// tools alone, even if an information item has that id. An id with none of the three prefixes may
// be in any of the tables.
bool PrerequisiteKnown(const LintContent& c, std::string_view id) {
    auto starts = [&](std::string_view prefix) {
        return id.size() >= prefix.size() &&
               json_detail::EqualsIgnoreAsciiCase(id.substr(0, prefix.size()), prefix);
    };
    if (starts("role")) return c.roleIds.contains(id);
    if (starts("Tool")) return c.toolIds.contains(id);
    if (starts("Inf")) return c.infoIds.contains(id);
    return c.infoIds.contains(id) || c.toolIds.contains(id) || c.roleIds.contains(id);
}

void CheckEventTable(const LintContent& c, LintReport& report) {
    const LintTable& table = c.eventsTable;
    if (!table.readable) return;
    if (c.sheets.empty()) report.Warning(table.file, 1, "-", "no sheet: the story has no event");
    // Node 0 is the root of the table's JSON, and its children are paired with the sheets by
    // position. The second bound in the loop keeps the pairing within the nodes that exist.
    const std::vector<int> sheetNodes = table.places.Children(0);
    for (std::size_t s = 1; s < c.sheets.size() && s < sheetNodes.size(); ++s)
        report.Warning(table.file, table.LineOf(sheetNodes[s]), c.sheets[s].name,
                       "sheet never read: the game plays only the first sheet (" +
                           c.sheets.front().name + ")");
    // The rows come from the first sheet alone, so the sheets warned about above get no further
    // findings.
    for (std::size_t i = 0; i < c.events.rows.size(); ++i)
        CheckEvent(c, i, report);
}

}  // namespace lantern
