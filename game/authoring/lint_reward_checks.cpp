// The reward table: the strict index, change records, natures, jumps and post events.
#include "engine/json/json_read_value.h"
#include "game/authoring/lint_checks.h"

namespace lantern {
namespace {

// Bundles the row under check with its table and report, so that the checks below only name a
// member path and a message. It holds references, so it must not outlive the row whose RewardID it
// points at; CheckRewardTable builds a fresh one for each row.
struct RewardPlace {
    const LintTable& table;
    LintReport& report;
    const std::string& id;
    // The row's JSON node, as NodeOf gives it, not its index in rewards.rows; LineOf needs the
    // node.
    int row;

    int Line(std::initializer_list<std::string_view> path) const { return table.LineOf(row, path); }
    void Error(std::initializer_list<std::string_view> path, const std::string& what) const {
        report.Error(table.file, Line(path), id, what);
    }
    void Warning(std::initializer_list<std::string_view> path, const std::string& what) const {
        report.Warning(table.file, Line(path), id, what);
    }
};

// For records whose change happens only on an exact + or -. An empty symbol is reported too.
// Records with a number go through CheckNumericChange instead, where an odd symbol still has an
// effect.
void CheckSymbol(const RewardPlace& at, std::string_view key, const std::string& symbol) {
    if (symbol != "+" && symbol != "-")
        at.Warning({key, "Symbol"}, std::string(key) + " Symbol '" + symbol +
                                        "' is neither + nor -: the change does nothing");
}

// The numeric records: "+" adds, any other symbol subtracts.
void CheckNumericChange(const RewardPlace& at, std::string_view key, const std::string& symbol,
                        int value) {
    // Independent of the sign check below, so Symbol '*' with Value -3 gives two warnings: it
    // subtracts -3, and with that symbol it adds 3.
    if (symbol != "+" && symbol != "-")
        at.Warning({key, "Symbol"}, std::string(key) + " Symbol '" + symbol + "' subtracts " +
                                        std::to_string(value) + ", as - does");
    // Symbol '+' with Value -5 is reported as subtracting 5, and '-' with -5 as adding 5. The
    // value is widened before it is negated because the smallest int has no positive counterpart
    // in int.
    if (value < 0)
        at.Warning({key, "Value"}, std::string(key) + " Value " + std::to_string(value) +
                                       " is negative: with Symbol '" + symbol + "' it " +
                                       (symbol == "+" ? "subtracts " : "adds ") +
                                       std::to_string(-static_cast<long long>(value)));
}

// Each record is optional, and an absent one is skipped. Symbol and id are checked separately, so
// one record can give two findings: a warning for a change without effect and an error for an id
// that names nothing. An empty id is not looked up.
void CheckChanges(const LintContent& c, const RewardPlace& at, const RewardRow& r) {
    if (const auto& info = r.InformationObtained) {
        CheckSymbol(at, "信息获得", info->Symbol);
        if (!info->InfoId.empty() && !c.infoIds.contains(info->InfoId))
            at.Error({"信息获得", "InfoId"},
                     "信息获得 " + info->InfoId + " is no information item");
    }
    if (const auto& tool = r.ToolChanges) {
        CheckSymbol(at, "工具增减", tool->Symbol);
        if (!tool->ToolId.empty() && !c.toolIds.contains(tool->ToolId))
            at.Error({"工具增减", "ToolId"}, "工具增减 " + tool->ToolId + " is no tool");
    }
    if (const auto& role = r.RoleChange) {
        CheckSymbol(at, "角色增减", role->Symbol);
        if (!role->RoleId.empty() && !c.roleIds.contains(role->RoleId))
            at.Error({"角色增减", "RoleId"}, "角色增减 " + role->RoleId + " is no role");
    }
    if (const auto& hp = r.AttributeChanges) {
        // An empty AttributeId is checked like HP. For another attribute the symbol and value are
        // left alone, since the change has no effect whatever they say.
        if (!hp->AttributeId.empty() && hp->AttributeId != "HP")
            at.Warning(
                {"角色属性增减", "AttributeId"},
                "角色属性增减 AttributeId " + hp->AttributeId + " has no effect (only HP has)");
        else
            CheckNumericChange(at, "角色属性增减", hp->Symbol, hp->Value);
    }
    if (const auto& cost = r.SkillCostChange)
        CheckNumericChange(at, "技能消耗增减", cost->Symbol, cost->Value);
    // Findings about an entry point at the line of the whole 地图开关 member, so the message has to
    // name the symbol or target at fault.
    for (const MapSwitchData& change : r.MapSwitch) {
        if (change.Location.empty()) {
            at.Warning({"地图开关"}, "地图开关 entry without Location: the game skips it");
            continue;
        }
        if (change.Symbol != "+" && change.Symbol != "-")
            at.Warning({"地图开关"}, "地图开关 Symbol '" + change.Symbol +
                                         "' is neither + nor -: the change does nothing");
        // The lookup takes TargetName(), not the raw Location, the same form CheckNature uses for
        // the place of a post event.
        if (!c.locationNames.contains(change.TargetName()))
            at.Error({"地图开关"},
                     "地图开关 " + change.TargetName() + " is no location of the scene");
    }
    // A movement is held against the sub-map names, a different set from the location names used
    // for switches.
    if (!r.Movement.empty() && !c.subMapNames.contains(r.Movement))
        at.Error({"移动"}, "移动 " + r.Movement + " is no sub-map of the scene");
}

// 跳转事件ID of an outcome that starts a puzzle: the puzzle's id.
void CheckPuzzleId(const LintContent& c, const RewardPlace& at, const std::string& nature,
                   PuzzleKind kind, const std::string& id) {
    // Returns at once, so that a missing id is not reported a second time as an unknown one.
    if (id.empty()) {
        at.Error({"跳转事件ID"}, nature + " without a puzzle id in 跳转事件ID");
        return;
    }
    switch (kind) {
        case PuzzleKind::Password:
            if (!c.passwordIds.contains(id))
                at.Error({"跳转事件ID"}, "code lock " + id + " is no row of PasswordTable.json");
            return;
        case PuzzleKind::Reasoning:
            // Without the deduction tables there is nothing to hold a group against.
            if (c.inferenceDataTable.present && !c.ruleGroups.contains(id))
                at.Error({"跳转事件ID"},
                         "deduction puzzle " + id + " has no rules in InferenceData.json");
            return;
    }
}

// The nature decides what 跳转事件ID means: a puzzle's id when the nature starts a puzzle, otherwise
// an event's id.
void CheckNature(const LintContent& c, const RewardPlace& at, const RewardRow& r) {
    const RewardNature nature = r.Nature.Kind();
    // An empty 性质 is simply ordinary. Text that still comes out as Ordinary was not recognised,
    // and the author would not otherwise notice.
    if (nature == RewardNature::Ordinary && !r.Nature.empty()) {
        std::string exact;
        // Looks for a known name that differs only in ASCII letter case, so the message can give
        // the right spelling; `exact` stays empty when there is none.
        for (const auto& name : JsonEnumNames<RewardNature>::names)
            if (json_detail::EqualsIgnoreAsciiCase(r.Nature.Text(), name.name)) exact = name.name;
        at.Warning({"性质"},
                   "性质 " + r.Nature.Text() +
                       (exact.empty() ? " is no nature the game knows"
                                      : " is not " + exact + " (natures compare exactly)") +
                       ": read as an ordinary outcome");
    }
    const std::string& next = r.NextEventID;
    if (const std::optional<PuzzleKind> puzzle = NatureRowOf(nature).puzzle) {
        // Without a puzzle an empty jump is fine, whereas CheckPuzzleId reports an empty id as an
        // error.
        CheckPuzzleId(c, at, std::string(NatureName(nature)), *puzzle, next);
    } else if (!next.empty() && !c.IsEvent(next)) {
        // IsReward only picks the wording: a jump to an existing reward is an error as well.
        at.Error({"跳转事件ID"},
                 "跳转事件ID " + next +
                     (c.IsReward(next) ? " is a reward; a jump goes to an event" : " is no event"));
    }
    for (const std::string& post : r.PostEventIDs) {
        const EventRow* event = c.Event(post);
        if (!event) {
            at.Error({"后置事件ID"}, "后置事件ID " + post + " is no event");
        } else if (!c.locationNames.contains(event->EventLocation.TargetName())) {
            // The fault lies in the event's 事件地点, but the finding points at the reward that lists
            // the event, so the message quotes the location.
            at.Error({"后置事件ID"}, "post event " + post + " has no location to go to (事件地点 " +
                                         (event->EventLocation.TargetName().empty()
                                              ? std::string("empty")
                                              : event->EventLocation.TargetName()) +
                                         ")");
        }
    }
}

}  // namespace

void CheckRewardTable(const LintContent& c, LintReport& report) {
    const LintTable& table = c.rewardsTable;
    if (!table.readable) return;
    // The strict index refuses the whole table for one bad row, so each is an error of
    // its own: fixing one must not reveal the next only on the next run.
    IdIndex<std::size_t> firstRow;
    for (std::size_t i = 0; i < c.rewards.rows.size(); ++i) {
        const RewardRow& r = *c.rewards.rows[i];
        const int row = c.rewards.NodeOf(i);
        const RewardPlace at{table, report, r.RewardID, row};
        // A row without an id never enters firstRow, so several such rows are not also called
        // repeats of each other. try_emplace keeps the first index: if rows 2, 5 and 9 share an
        // id, both 5 and 9 name the line of row 2.
        if (!r.RewardIDGiven) {
            at.Error({},
                     "row gives no 奖励ID: the strict reward index refuses the whole table, "
                     "so no option finds any outcome");
        } else if (const auto [it, added] = firstRow.try_emplace(r.RewardID, i); !added) {
            at.Error({"奖励ID"},
                     "奖励ID repeated (first at line " +
                         std::to_string(table.LineOf(c.rewards.NodeOf(it->second))) +
                         "): the strict reward index refuses the whole table, so no option "
                         "finds any outcome; the augment's durability lookup keeps this row");
        }
        // The checks from here on also run for rows with a missing or repeated id, so one run
        // lists all their findings. The picture name is used as written after Arts/Events/.
        if (!r.BackgroundImage.empty() && !PictureExists("Arts/Events/" + r.BackgroundImage))
            at.Error({"背景图"}, "picture Arts/Events/" + r.BackgroundImage + " missing");
        if (!r.VideoPlay.empty() && !VideoExists(c, r.VideoPlay))
            at.Error({"视频播放"}, "video Videos/" + r.VideoPlay + ".mp4 missing");
        CheckChanges(c, at, r);
        CheckNature(c, at, r);
        CheckUnknownKeys<RewardRow>(table, row, r.RewardID, report);
    }
}

}  // namespace lantern
