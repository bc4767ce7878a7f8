// Events, outcomes and endings that no play can reach: a walk over ids from the opening
// and every location's starting event, along options, branches, jumps, post events,
// solved puzzles and the continuations of animations.
#include <deque>

#include "game/authoring/lint_checks.h"
#include "game/scenes/game_scene_initializer.h"

namespace lantern {
namespace {

class Walk {
public:
    explicit Walk(const LintContent& c) : c_(c) {}

    void From(const std::string& id) {
        Visit(id);
        while (!queue_.empty()) {
            const std::string id = std::move(queue_.front());
            queue_.pop_front();
            // An id is an event first, an outcome second, as the story resolves it.
            if (const EventRow* event = c_.Event(id)) {
                Follow(*event);
            } else if (const RewardRow* reward = c_.Reward(id)) {
                Follow(*reward);
            }
        }
    }
    IdSet Take() { return std::move(seen_); }

private:
    void Visit(const std::string& id) {
        if (!id.empty() && seen_.insert(id).second) queue_.push_back(id);
    }

    void Follow(const EventRow& event) {
        const std::vector<const OptionData*> options = event.GetOptions();
        for (const OptionData* option : options) {
            if (!option->conditionType.empty()) {
                Visit(option->hasIdBranch);
                Visit(option->noIdBranch);
            } else {
                Visit(option->successId);
                Visit(option->failId);
            }
        }
        // An animation goes on at its first next event when it has no option to follow.
        if (event.IsAnimation() && !event.NextEventIDs.empty() &&
            (options.empty() || options.front()->successId.empty()))
            Visit(event.NextEventIDs.front());
    }

    void Follow(const RewardRow& reward) {
        for (const std::string& post : reward.PostEventIDs)
            Visit(post);
        if (const std::optional<PuzzleKind> puzzle = NatureRowOf(reward).puzzle) {
            FollowPuzzle(*puzzle, reward.NextEventID);
        } else {
            Visit(reward.NextEventID);
        }
    }

    // The events a solved puzzle can show.
    void FollowPuzzle(PuzzleKind kind, const std::string& id) {
        switch (kind) {
            case PuzzleKind::Password:
                for (const PasswordPuzzleData& lock : c_.passwords.rows) {
                    if (lock.id != id) continue;
                    Visit(lock.correctEvent);  // the first row of an id is the lock
                    break;
                }
                return;
            case PuzzleKind::Reasoning:
                for (const InferenceRow& rule : c_.rules.rows) {
                    if (rule.Logic_Group_ID != id) continue;
                    if (rule.Has_Selection) {
                        for (const InferenceOptionRow& answer : c_.answers.rows)
                            if (answer.EventId == rule.Event_Action)
                                Visit(answer.EventAction.empty() ? rule.Event_Action
                                                                 : answer.EventAction);
                    } else if (rule.Is_End_Node) {
                        Visit(rule.Event_Action);
                    }
                }
                return;
        }
    }

    const LintContent& c_;
    IdSet seen_;
    std::deque<std::string> queue_;
};

}  // namespace

IdSet ReachableIds(const LintContent& c) {
    Walk walk(c);
    walk.From(GameSceneInitializer::DEFAULT_OPENING_EVENT);
    for (const SceneLocationData& location : c.locations.rows)
        if (location.type == "Event") walk.From(location.eventID);
    return walk.Take();
}

void CheckReachability(const LintContent& c, LintReport& report) {
    if (!c.eventsTable.readable) return;
    const std::string opening = GameSceneInitializer::DEFAULT_OPENING_EVENT;
    if (!c.IsEvent(opening))
        report.Error(c.eventsTable.file, 1, opening,
                     "the opening event is missing: a new game starts with no story");
    const IdSet reached = ReachableIds(c);
    const std::string from =
        "never reached from the opening (" + opening + ") or a location's starting event";
    for (std::size_t i = 0; i < c.events.rows.size(); ++i) {
        const EventRow& event = *c.events.rows[i];
        // A repeated id is reported as such; only its first row can ever be shown.
        if (event.EventID.empty() || c.Event(event.EventID) != &event) continue;
        if (!reached.contains(event.EventID))
            report.Warning(c.eventsTable.file, c.eventsTable.LineOf(c.events.NodeOf(i), {"事件ID"}),
                           event.EventID, "event " + from);
    }
    for (std::size_t i = 0; i < c.rewards.rows.size(); ++i) {
        const RewardRow& reward = *c.rewards.rows[i];
        if (reward.RewardID.empty() || c.IsEvent(reward.RewardID) ||
            reached.contains(reward.RewardID))
            continue;
        const bool ending = IsEnding(reward);
        report.Warning(c.rewardsTable.file, c.rewardsTable.LineOf(c.rewards.NodeOf(i), {"奖励ID"}),
                       reward.RewardID, (ending ? "ending " : "outcome ") + from);
    }
}

}  // namespace lantern
