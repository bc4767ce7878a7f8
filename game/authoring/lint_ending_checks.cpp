// The endings' tables: every ending outcome has its row in the death table, every row
// belongs to an ending, and the loading scene's tips (the death texts among them) can be
// shown.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/json/json_read_value.h"
#include "game/authoring/lint_checks.h"

namespace lantern {
namespace {

// Ids compare byte for byte here, so a row differing only in letter case does not count.
bool HasDeathRow(const LintContent& c, std::string_view id) {
    for (const DeathData& death : c.deaths.rows)
        if (death.deathId == id) return true;
    return false;
}

// An id of a death: a row of the death table or an ending outcome.
bool IsDeathId(const LintContent& c, std::string_view id) {
    if (HasDeathRow(c, id)) return true;
    const RewardRow* reward = c.Reward(id);
    return reward && IsEnding(*reward);
}

// Letters added, dropped or changed between two ids (bytes; ids are ASCII in practice).
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The death id a death text's id was most likely meant to be: one differing only in
// letter case or by at most two letters.  Texts far from every death id are the general
// death tips, which are drawn at random and whose ids mean nothing.
std::string NearDeathId(const LintContent& c, std::string_view id) {
    // Ids of four bytes or fewer match by letter case alone, since two edits could turn such a
    // short id into an unrelated one.
    auto near = [&](std::string_view known) {
        return json_detail::EqualsIgnoreAsciiCase(id, known) ||
               (known.size() > 4 && EditDistance(id, known) <= 2);
    };
    // The first id that is near enough wins, not the closest, and rows of the death table come
    // before ending outcomes.
    for (const DeathData& death : c.deaths.rows)
        if (!death.deathId.empty() && near(death.deathId)) return death.deathId;
    for (const auto& reward : c.rewards.rows)
        if (IsEnding(*reward) && near(reward->RewardID)) return reward->RewardID;
    return {};
}

// A death table that is absent passes the guard below, so each ending is then reported as having
// no row; only one that is there but unreadable silences the check.
void CheckEndingsHaveRows(const LintContent& c, LintReport& report) {
    // A table that does not parse is reported once, as its own finding.
    if (!c.rewardsTable.readable || (c.deathTable.present && !c.deathTable.readable)) return;
    for (std::size_t i = 0; i < c.rewards.rows.size(); ++i) {
        const RewardRow& reward = *c.rewards.rows[i];
        if (!IsEnding(reward) || HasDeathRow(c, reward.RewardID)) continue;
        // The finding points at the 性质 member, as that value is what makes the outcome an ending.
        report.Error(c.rewardsTable.file, c.rewardsTable.LineOf(c.rewards.NodeOf(i), {"性质"}),
                     reward.RewardID,
                     "ending without a row in DeathTable.json: the game logs 无法为奖励 " +
                         reward.RewardID +
                         " 找到对应的死亡/结局配置 and leaves the player on the map");
    }
}

// Gives a row at most one finding about its id (empty, repeated, or not an ending outcome), then
// looks at isAd separately, so a row can get both kinds.
void CheckDeathRows(const LintContent& c, LintReport& report) {
    const LintTable& table = c.deathTable;
    if (!table.readable) return;
    if (!c.deathListGiven) {
        report.Error(table.file, 1, "-",
                     "no \"deaths\" list: the game logs DeathTable.json 解析失败或格式错误 and "
                     "shows no ending");
        return;
    }
    // Maps each id to the index of the first row that has it. try_emplace leaves an existing entry
    // alone, so a third copy is also reported against the first row.
    IdIndex<std::size_t> firstRow;
    for (std::size_t i = 0; i < c.deaths.rows.size(); ++i) {
        const DeathData& death = c.deaths.rows[i];
        const int row = c.deaths.NodeOf(i);
        const std::string id = death.deathId.empty() ? "-" : death.deathId;
        if (death.deathId.empty()) {
            report.Warning(table.file, table.LineOf(row), id,
                           "row without deathId: no ending finds it");
        } else if (const auto [first, added] = firstRow.try_emplace(death.deathId, i); !added) {
            report.Warning(table.file, table.LineOf(row, {"deathId"}), id,
                           "deathId repeated (first at line " +
                               std::to_string(table.LineOf(c.deaths.NodeOf(first->second))) +
                               "): the ending shows the first row, never this one");
        } else if (c.rewardsTable.readable) {
            // Reached for the first row of an id only, and only with a readable reward table;
            // otherwise each row would be called unknown because of a fault in another file.
            const RewardRow* reward = c.Reward(death.deathId);
            if (!reward)
                report.Warning(table.file, table.LineOf(row, {"deathId"}), id,
                               "deathId " + death.deathId +
                                   " is no outcome of rewards.json: no ending shows this row");
            else if (!IsEnding(*reward))
                report.Warning(
                    table.file, table.LineOf(row, {"deathId"}), id,
                    "deathId " + death.deathId + " is an outcome of 性质 " +
                        (reward->Nature.empty() ? std::string("empty") : reward->Nature.Text()) +
                        ", not End: no ending shows this row");
        }
        const int isAd = table.places.Member(row, "isAd", false);
        if (isAd != JsonPlaces::NONE) {
            // The kind comes from the JSON text, because the row already holds a plain bool and no
            // longer shows that something else was written. death.isAd then tells the author which
            // value the game took from it.
            const char kind = table.places.At(isAd).kind;
            if (kind != 't' && kind != 'f')
                report.Error(table.file, table.LineOf(isAd), id,
                             std::string("isAd is not true or false: the game reads it as ") +
                                 (death.isAd ? "true" : "false"));
        }
    }
}

// Checks each tip on its own and, across the whole table, that at least one hint can be shown.
void CheckLoadingTips(const LintContent& c, LintReport& report) {
    const LintTable& table = c.loadingTable;
    if (!table.readable) return;
    bool hint = false;
    for (std::size_t i = 0; i < c.tips.rows.size(); ++i) {
        const LoadingConfigData& tip = c.tips.rows[i];
        const int row = c.tips.NodeOf(i);
        const std::string id = tip.id.empty() ? "-" : tip.id;
        // These two types are shown in rotation, which needs an id; a 死亡 tip is instead looked up
        // by the id of the death.
        const bool cycled = tip.type == "提示" || tip.type == "八卦";
        // A 八卦 tip does not count as a hint, nor does a 提示 tip without an id.
        hint = hint || (tip.type == "提示" && !tip.id.empty());
        if (!cycled && tip.type != "死亡")
            report.Warning(table.file, table.LineOf(row, {"type"}), id,
                           "type " + (tip.type.empty() ? std::string("empty") : tip.type) +
                               " is none of 提示, 八卦, 死亡: the tip is only shown for a "
                               "death of its id");
        else if (cycled && tip.id.empty())
            report.Warning(table.file, table.LineOf(row), id,
                           tip.type + " without id: the rotation never shows it");
        if (tip.text.empty())
            report.Warning(table.file, table.LineOf(row, {"text"}), id,
                           "text is empty: the loading screen shows an empty tip");
        // A death text whose id is unknown is reported only when some death id is near it. With a
        // death id End_Fire, a tip for End_Fier gets a warning (two changed letters), while one
        // for General_3 passes silently as a general tip.
        if (tip.type == "死亡" && !tip.id.empty() && !IsDeathId(c, tip.id)) {
            const std::string meant = NearDeathId(c, tip.id);
            if (!meant.empty())
                report.Warning(table.file, table.LineOf(row, {"id"}), id,
                               "death text " + tip.id + " is no death id (" + meant +
                                   "?): a death shows its own text only under its exact id");
        }
    }
    // Also reached when the list has no tips at all; the finding then points at the "items"
    // member, as there is no row to name.
    if (!hint)
        report.Warning(table.file, table.LineOf(table.places.Member(0, "items", false)), "-",
                       "no 提示 tip with an id: the loading screens show no hint");
}

}  // namespace

// The three passes only read the content and share no results, so their order does not matter.
// Each tests for itself whether the tables it depends on were readable.
void CheckEndingTables(const LintContent& content, LintReport& report) {
    CheckEndingsHaveRows(content, report);
    CheckDeathRows(content, report);
    CheckLoadingTips(content, report);
}

}  // namespace lantern
