/*
 * Draws the story's tables as a Graphviz DOT digraph: places lead to events, events through their
 * options to outcomes, and outcomes to further events, code locks or deduction boards. GraphWriter
 * appends the text to one string in a single pass over places, events and rewards, and its edges
 * note the targets that the tables lack, so those nodes can only be written at the end. Given a
 * simulation report, it first indexes the counts by node and by option, then adds them to labels
 * and fill colours as it goes.
 */
#include "game/authoring/story_graph.h"

#include <cstdio>
#include <map>
#include <set>

#include "engine/text/utf.h"
#include "game/authoring/lint_checks.h"
#include "game/scenes/game_scene_initializer.h"

namespace lantern {
namespace {

// Both limits count decoded characters, not bytes, so a cut never falls inside a multi-byte
// character.
constexpr std::size_t EXCERPT_CHARACTERS = 16;
constexpr std::size_t OPTION_CHARACTERS = 12;

// The first words of a table text as a reader sees them: the story's marks and rich-text
// tags left out, line breaks as spaces.
std::string Excerpt(std::string_view text, std::size_t characters) {
    std::string out;
    std::size_t count = 0, pos = 0;
    bool inTag = false;
    while (pos < text.size()) {
        const char32_t c = DecodeUtf8(text, pos);
        // Everything up to the closing '>' is dropped, so a '<' that is never closed hides the
        // rest of the text.
        if (inTag) {
            inTag = c != U'>';
            continue;
        }
        if (c == U'<') {
            inTag = true;
            continue;
        }
        if (c == U'\uFFE5' || c == U'*') continue;
        // The limit is tested only when another character is due to be shown. A text of exactly 16
        // characters thus gets no ellipsis at a limit of 16, even if a closing tag follows, while
        // a 17th character turns into "…".
        if (count == characters) {
            out += "…";
            break;
        }
        AppendUtf8(out, c == U'\n' || c == U'\r' || c == U'\t' ? U' ' : c);
        ++count;
    }
    return out;
}

// A DOT string: quotes and backslashes escaped, a line feed written as DOT's centred
// line break.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    // Going byte by byte works for UTF-8, since the bytes of a quote, a backslash or a line feed
    // never occur inside a multi-byte character.
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Takes a share from 0 to 1 and rounds to whole percent: 0.25 gives "25%", and 0.996 gives "100%".
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100);
    return text;
}

// Serves for one Write call: out_, written_ and missing_ only grow, so a second call would append
// another graph to the first. It keeps references to the content and the options, which must
// outlive it.
class GraphWriter {
public:
    GraphWriter(const LintContent& c, const StoryGraphOptions& options)
        : c_(c), options_(options), reached_(ReachableIds(c)) {
        if (const SimReport* sim = options.coverage) {
            runs_ = sim->runs;
            // Events and rewards go into one map because a node's counts are looked up by its id
            // alone.
            for (const SimReachLine& line : sim->reached.events)
                runsAt_[line.id] += line.runs;
            for (const SimReachLine& line : sim->reached.rewards)
                runsAt_[line.id] += line.runs;
            // Runs are keyed by event and 0-based option index, but deaths below by event and
            // option label, because that is how the report names a death site. OptionCoverage has
            // to build both keys in the same way.
            for (const SimReachedOptionLine& line : sim->reached.options)
                optionRuns_[line.eventId + "\t" + std::to_string(line.index)] = line.runs;
            for (const SimDeathLine& line : sim->deathSites) {
                // A puzzle's deaths are filed under its node key: event "puzzle" with option "L1"
                // becomes "puzzle:L1", the key WriteLock and WriteBoard look up.
                deathsAt_[line.event == "puzzle" ? PuzzleKey(line.option) : line.event] +=
                    line.deaths;
                optionDeaths_[line.event + "\t" + line.option] += line.deaths;
            }
        }
    }

    std::string Write() {
        out_ += "digraph story {\n";
        const std::string font = Quoted(options_.fontName);
        out_ += "  graph [rankdir=LR, fontname=" + font + ", labelloc=t, label=" + Quoted(Title()) +
                "];\n";
        out_ += "  node [fontname=" + font + ", fontsize=11, style=filled, fillcolor=white];\n";
        out_ += "  edge [fontname=" + font + ", fontsize=9];\n";
        WritePlaces();
        for (std::size_t i = 0; i < c_.events.rows.size(); ++i) {
            const EventRow& event = *c_.events.rows[i];
            // A row is drawn only if looking up its id gives back this very row, so an id that
            // occurs in several rows yields one node.
            if (event.EventID.empty() || c_.Event(event.EventID) != &event) continue;
            WriteEvent(event);
        }
        // An id that is also an event's is skipped here, because both would name the same DOT node
        // and the second statement would override the first's attributes.
        for (const RewardRef& row : c_.rewards.rows) {
            const RewardRow& reward = *row;
            if (reward.RewardID.empty() || c_.IsEvent(reward.RewardID) ||
                c_.Reward(reward.RewardID) != &reward)
                continue;
            WriteReward(reward);
        }
        // This has to come after every edge has been written, as Edge fills missing_. DOT lets an
        // edge mention a node before the statement that styles it.
        for (const auto& [id, kind] : missing_)
            out_ += "  " + Quoted(id) + " [shape=plaintext, fontcolor=red, label=" +
                    Quoted(id + "\n(" + kind + " not in the tables)") + "];\n";
        out_ += "}\n";
        return out_;
    }

private:
    static std::string PuzzleKey(const std::string& id) { return "puzzle:" + id; }

    std::string Title() const {
        std::string title = "Lantern story: " + std::to_string(c_.eventIndex.size()) + " events, " +
                            std::to_string(c_.rewardIndex.size()) + " outcomes";
        if (options_.coverage)
            title += " · coverage of " + std::to_string(runs_) + " runs (" +
                     options_.coverage->policy + ", seed " +
                     std::to_string(options_.coverage->seed) + ")";
        return title;
    }

    // Runs and deaths of a node, as extra label lines; its fill by how often it was met.
    std::string CoverageLines(const std::string& key) const {
        if (!options_.coverage) return {};
        const auto at = runsAt_.find(key);
        const int64_t runs = at == runsAt_.end() ? 0 : at->second;
        // With 30 of 200 runs this reads "reached 30/200 (15%)". The percentage is left out when
        // there were no runs, which would divide by zero.
        std::string lines = "\nreached " + std::to_string(runs) + "/" + std::to_string(runs_);
        if (runs_ > 0) lines += " (" + Percent(static_cast<double>(runs) / runs_) + ")";
        const auto deaths = deathsAt_.find(key);
        if (deaths != deathsAt_.end()) lines += "\n" + std::to_string(deaths->second) + " deaths";
        return lines;
    }
    // Returns a value ready to paste into the attributes: hex colours carry their own quotes,
    // which DOT requires for '#', so `plain` must as well. Without a report `plain` is used; with
    // one, no runs gives grey, runs with a death here a red tint, and runs without one green.
    std::string CoverageFill(const std::string& key, const char* plain) const {
        if (!options_.coverage) return plain;
        const auto at = runsAt_.find(key);
        if (at == runsAt_.end() || at->second == 0) return "\"#eeeeee\"";
        return deathsAt_.contains(key) ? "\"#ffd7cc\"" : "\"#d9f2d0\"";
    }
    // What lint's walk never reaches is drawn grey and dashed.
    std::string Reach(const std::string& id) const {
        return reached_.contains(id) ? ""
                                     : ", style=\"filled,dashed\", color=gray50, fontcolor=gray40";
    }

    void WritePlaces() {
        out_ += "  \"place:opening\" [shape=house, fillcolor=\"#fff2b3\", label=\"new game\"];\n";
        // Every new game starts at this event, which no location row need mention, so it gets an
        // entry node of its own.
        Edge("place:opening", GameSceneInitializer::DEFAULT_OPENING_EVENT, "", "");
        for (const SceneLocationData& location : c_.locations.rows) {
            // Other kinds of location, and those without an event, lead nowhere in the graph and
            // are not drawn.
            if (location.type != "Event" || location.eventID.empty()) continue;
            const std::string key = "place:" + location.locationName;
            out_ += "  " + Quoted(key) +
                    " [shape=house, fillcolor=\"#fff2b3\", label=" + Quoted(location.locationName) +
                    "];\n";
            Edge(key, location.eventID, "", "");
        }
    }

    void WriteEvent(const EventRow& event) {
        const std::string& id = event.EventID;
        std::string label = id + "\n" + Excerpt(event.Description, EXCERPT_CHARACTERS);
        if (event.IsAnimation()) label += "\n(" + event.EventType + ")";
        out_ += "  " + Quoted(id) + " [shape=box, fillcolor=" + CoverageFill(id, "white") +
                ", label=" + Quoted(label + CoverageLines(id)) + Reach(id) + "];\n";
        const std::vector<const OptionData*> options = event.GetOptions();
        for (std::size_t i = 0; i < options.size(); ++i) {
            const OptionData& option = *options[i];
            // The runs that chose it and died of it are told once, on its first edge.
            const std::string name =
                std::to_string(i + 1) + ". " + Excerpt(option.displayText, OPTION_CHARACTERS);
            // For the first option, chosen by 40 runs with 3 deaths, this gives "1. Open [40], 3
            // died".
            const std::string counted = name + OptionCoverage(id, i, option);
            if (!option.conditionType.empty()) {
                // A condition branch: what the player holds decides, no roll.
                std::string held = option.conditionType.Text();
                for (const std::string& wanted : option.conditionIds)
                    held += " " + wanted;
                Edge(id, option.hasIdBranch, counted + "\n有 " + held,
                     "color=\"#1f5fbf\", fontcolor=\"#1f5fbf\", penwidth=1.5");
                Edge(id, option.noIdBranch, name + "\n无 " + held,
                     "color=\"#1f5fbf\", fontcolor=\"#1f5fbf\", style=dashed");
                continue;
            }
            // With a chance of 0.7 and a fail outcome, two edges are drawn, the first marked 70%.
            // At a chance of 1 or more the fail edge is left out, and without a fail outcome the
            // success edge shows no percentage.
            const bool certain = option.successProbability >= 1 || option.failId.empty();
            Edge(id, option.successId,
                 certain ? counted : counted + "\n成功 " + Percent(option.successProbability), "");
            if (!option.failId.empty() && option.successProbability < 1)
                Edge(id, option.failId, name + "\n失败",
                     "color=\"#b03a2e\", fontcolor=\"#b03a2e\"");
        }
        // An animation moves on by itself only when its first option gives no success target, and
        // then to the first of its next events, so only that one is drawn.
        if (event.IsAnimation() && !event.NextEventIDs.empty() &&
            (options.empty() || options.front()->successId.empty()))
            Edge(id, event.NextEventIDs.front(), "动画之后", "style=bold");
        // Prerequisites: drawn apart, dotted and grey, from what must come first (an
        // event, or a belonging the player must hold, drawn as a note).
        const char* prerequisite = "style=dotted, color=gray45, fontcolor=gray45, constraint=false";
        // These edges run from the prerequisite to this event. Their constraint=false keeps them
        // from influencing the left-to-right ranking, which follows the flow of play.
        for (const std::string& before : event.PreviousEventIDs)
            if (!before.empty()) Edge(Prerequisite(before), id, "前置", prerequisite);
        for (const std::string& info : event.RequiredInfoIDs)
            if (!info.empty()) Edge(Prerequisite(info), id, "需要", prerequisite);
    }

    // The node a prerequisite comes from: the event or outcome of that id, or a note.
    std::string Prerequisite(const std::string& id) {
        // The "need:" prefix keeps notes apart from table ids and puzzle keys, and written_ makes
        // sure that a note shared by several events is defined once.
        if (c_.IsEvent(id) || c_.IsReward(id)) return id;
        const std::string key = "need:" + id;
        if (written_.insert(key).second)
            out_ += "  " + Quoted(key) +
                    " [shape=note, fillcolor=\"#f3f3f3\", fontsize=9, label=" + Quoted(id) + "];\n";
        return key;
    }

    std::string OptionCoverage(const std::string& event, std::size_t index,
                               const OptionData& option) const {
        if (!options_.coverage) return {};
        std::string text;
        const auto runs = optionRuns_.find(event + "\t" + std::to_string(index));
        if (runs != optionRuns_.end()) text += " [" + std::to_string(runs->second) + "]";
        const auto deaths = optionDeaths_.find(event + "\t" + option.displayText);
        if (deaths != optionDeaths_.end()) text += ", " + std::to_string(deaths->second) + " died";
        return text;
    }

    void WriteReward(const RewardRow& reward) {
        const std::string& id = reward.RewardID;
        std::string label = id;
        if (!reward.Nature.empty()) label += " · " + reward.Nature.Text();
        const std::string excerpt = Excerpt(reward.Description, EXCERPT_CHARACTERS);
        if (!excerpt.empty()) label += "\n" + excerpt;
        if (IsEnding(reward)) {
            out_ += "  " + Quoted(id) +
                    " [shape=doubleoctagon, fillcolor=" + CoverageFill(id, "\"#f4c7c3\"") +
                    ", label=" + Quoted("结局 " + label + CoverageLines(id)) + Reach(id) + "];\n";
        } else {
            out_ += "  " + Quoted(id) +
                    " [shape=ellipse, fillcolor=" + CoverageFill(id, "\"#eef3fb\"") +
                    ", label=" + Quoted(label + CoverageLines(id)) + Reach(id) + "];\n";
        }
        for (const std::string& post : reward.PostEventIDs)
            if (!post.empty())
                Edge(id, post, "后置", "style=dashed, color=\"#7d5ba6\", fontcolor=\"#7d5ba6\"");
        // The nature decides how to read NextEventID: for a puzzle it holds the lock's id or the
        // board's group, not an event, so it must not be drawn as a plain jump.
        const std::optional<PuzzleKind> puzzle = NatureRowOf(reward).puzzle;
        if (!puzzle) {
            if (!reward.NextEventID.empty()) Edge(id, reward.NextEventID, "跳转", "");
            return;
        }
        switch (*puzzle) {
            case PuzzleKind::Password:
                return WriteLock(id, reward.NextEventID);
            case PuzzleKind::Reasoning:
                return WriteBoard(id, reward.NextEventID);
        }
    }

    void WriteLock(const std::string& from, const std::string& lockId) {
        const std::string key = PuzzleKey(lockId);
        for (const PasswordPuzzleData& lock : c_.passwords.rows) {
            if (lock.id != lockId) continue;
            // Several outcomes may lead to one lock. The node and its opening edge are written the
            // first time only, while each outcome still gets its own edge to it.
            if (written_.insert(key).second) {
                out_ += "  " + Quoted(key) +
                        " [shape=hexagon, fillcolor=" + CoverageFill(key, "\"#fde9c4\"") +
                        ", label=" + Quoted("密码锁 " + lockId + CoverageLines(key)) + "];\n";
                Edge(key, lock.correctEvent, "打开", "");
            }
            Edge(from, key, "", "");
            return;
        }
        // No row has this id, so the edge points at the bare id, and the kind makes the red node
        // read "code lock not in the tables".
        Edge(from, lockId, "", "", "code lock");
    }

    void WriteBoard(const std::string& from, const std::string& group) {
        const std::string key = PuzzleKey(group);
        bool found = false;
        for (const InferenceRow& rule : c_.rules.rows) {
            if (rule.Logic_Group_ID != group) continue;
            // A board is spread over all the rules of its group; the first matching rule defines
            // the node, and the later ones only add edges.
            if (!found && written_.insert(key).second) {
                out_ += "  " + Quoted(key) +
                        " [shape=hexagon, fillcolor=" + CoverageFill(key, "\"#fde9c4\"") +
                        ", label=" + Quoted("推理板 " + group + CoverageLines(key)) + "];\n";
            }
            found = true;
            // A rule with a selection gets an edge for each answer whose EventId equals its
            // Event_Action; an answer without an action of its own leads to the rule's. Without a
            // selection only an end node draws an edge, so intermediate deductions stay out of the
            // picture.
            if (rule.Has_Selection) {
                for (const InferenceOptionRow& answer : c_.answers.rows)
                    if (answer.EventId == rule.Event_Action)
                        Edge(key,
                             answer.EventAction.empty() ? rule.Event_Action : answer.EventAction,
                             Excerpt(answer.ChoiceText, OPTION_CHARACTERS) +
                                 (answer.IsCorrect ? " （正解）" : ""),
                             "");
            } else if (rule.Is_End_Node) {
                Edge(key, rule.Event_Action, "推出", "");
            }
        }
        // Drawn last, because only after the loop is it known whether any rule belongs to the
        // group. If none does, the bare group name is reported as missing.
        Edge(from, found ? key : group, "", "", found ? "" : "deduction board");
    }

    // One edge; a target no table holds becomes a red node of its own once.
    void Edge(const std::string& from, const std::string& to, const std::string& label,
              const std::string& style, const std::string& kind = "id") {
        // An empty target draws nothing, so callers can pass optional columns without checking
        // them first.
        if (to.empty()) return;
        // Puzzle keys are not table ids and would otherwise be reported as missing. If several
        // edges name the same missing id, emplace keeps the kind given first.
        if (!to.starts_with("puzzle:") && !c_.IsEvent(to) && !c_.IsReward(to))
            missing_.emplace(to, kind);
        std::string attributes;
        if (!label.empty()) attributes = "label=" + Quoted(label);
        if (!style.empty()) attributes += (attributes.empty() ? "" : ", ") + style;
        out_ += "  " + Quoted(from) + " -> " + Quoted(to) +
                (attributes.empty() ? "" : " [" + attributes + "]") + ";\n";
    }

    const LintContent& c_;
    const StoryGraphOptions& options_;
    IdSet reached_;
    int64_t runs_ = 0;
    std::map<std::string, int64_t> runsAt_, deathsAt_, optionRuns_, optionDeaths_;
    std::set<std::string> written_;
    std::map<std::string, std::string> missing_;
    std::string out_;
};

}  // namespace

std::string StoryGraphDot(const LintContent& content, const StoryGraphOptions& options) {
    return GraphWriter(content, options).Write();
}

}  // namespace lantern
