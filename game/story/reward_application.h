#pragma once
// Applying an outcome, for the story flow: OutcomeApplier carries one outcome row out —
// its effects in their fixed order, its video, then the continuation of its nature, and
// what it gained shown last — and the pieces of an outcome that depend on nothing but the
// outcome itself: its text with the assigned member and tool put in, the outcome lines
// below it, and the HP lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/story/event_view.h"
#include "game/story/story_visit.h"
#include "game/story/visit_steps.h"

namespace lantern {

class GameSession;
class MemberDetailView;
class Node;
class PuzzleRunner;
class TeamQueries;

class OutcomeApplier {
public:
    // `videoTemplate` is the flow's UI template holding a VideoPlayback (empty: no
    // videos); `onApplying` is raised as each outcome row starts.
    OutcomeApplier(GameSession& session, StoryVisit& visit, VisitSteps& steps,
                   PuzzleRunner& puzzles, const std::string& videoTemplate,
                   Event<const RewardRef&>& onApplying)
        : session(session),
          visit(visit),
          steps(steps),
          puzzles(puzzles),
          videoTemplate(videoTemplate),
          onApplying(onApplying) {}
    OutcomeApplier(const OutcomeApplier&) = delete;
    OutcomeApplier& operator=(const OutcomeApplier&) = delete;

    // Carries out one outcome row: its effects in their fixed order, its video, then
    // the continuation of its nature.
    void HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                      const OptionData* option, bool isSuccess, bool fromAugment);
    // The page of the information list that shows the first of `newInfoIds`.
    int32_t GetTargetPageForNewInfos(const std::set<std::string>& newInfoIds) const;
    // One video in an instance of the template, destroyed afterwards.
    Routine PlayVideoInTemplate(std::string path, Node* canvas);
    static constexpr float SKILL_TIP_DELAY = 0.3f;

private:
    // ---- The steps of an outcome
    void ApplyImmediateEffects(RewardApplication& application);
    void PlacePostEvents(const RewardRow& reward);
    void ContinueByNature(const std::shared_ptr<RewardApplication>& application);
    void ShowOutcomeText(const std::shared_ptr<RewardApplication>& application,
                         std::function<void()> continuation);
    void ContinueAfterText(const RewardApplication& application);
    // Plays "<videoName>.mp4" in an instance of the video template, then `onComplete`
    // (at once when there is no template, no file or no UI root).
    void PlayRewardVideo(const std::string& videoName, std::function<void()> onComplete);
    Routine PlayRewardVideoRoutine(std::string path, std::function<void()> onComplete);
    // Opens one view for what an outcome gained: the information list, else the tool
    // list on its last page, else the new member's detail panel.
    void AutoShowNewItems(const std::set<std::string>& newTools,
                          const std::set<std::string>& newInfos,
                          const std::set<std::string>& newChars);
    // The protagonist's detail panel, and its skill-unlock tip SKILL_TIP_DELAY later.
    void ShowSkillUnlockTutorial();
    Routine SkillUnlockTipRoutine(MemberDetailView* panel);

    GameSession& session;
    StoryVisit& visit;
    VisitSteps& steps;
    PuzzleRunner& puzzles;
    const std::string& videoTemplate;
    Event<const RewardRef&>& onApplying;
};

// The look of a line under an outcome text.
inline constexpr std::string_view OUTCOME_LINE_OPEN = "<color=#015D71><size=35>";
inline constexpr std::string_view OUTCOME_LINE_CLOSE = "</size></color>";

// The one option whose outcome always reads as a failure, whatever the roll.
inline constexpr std::string_view ALWAYS_FAILED_EVENT = "R1D1E04A";
inline constexpr std::string_view ALWAYS_FAILED_OPTION = "掏马桶";

// Post events that teach member skills when placed.
inline bool IsSkillUnlockEvent(std::string_view eventId) {
    return eventId == "R1D1E05B" || eventId == "R1D1E04C";
}

// "{CharacterName}" becomes the member's name and "{ToolName}" the tool's name; without
// a member or a tool its placeholder stays as written.
std::string ReplaceSelectionPlaceholders(std::string text, const CharacterData* member,
                                         const ToolRow* tool);

// Whether the header of an augmented outcome reads "行动成功".
bool CountsAsSuccess(const RewardApplication& application);

// The lines under the text, in order: the header (augmented outcomes only), the tool,
// the information item, the member who joins or leaves (named through `team` when it
// knows the role id).  An ending ("End") has none.
std::vector<std::string> OutcomeLines(const RewardApplication& application,
                                      const TeamQueries* team);

// `text` with each line appended on its own line in the outcome look.
std::string AppendOutcomeLines(std::string text, const std::vector<std::string>& lines);

// The HP lines: the outcome's own change and, when the member's skill cost HP in this
// action, that cost under the skill's name (the member's name when it has none).  An
// ending ("End") reports neither.
NegativeEffectsInfo OutcomeNegativeEffects(const RewardApplication& application,
                                           const CharacterData* member, int skillCostPaid);

}  // namespace lantern
