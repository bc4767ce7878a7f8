#pragma once
// The pieces of an outcome that depend on nothing but the outcome itself: its text with
// the assigned member and tool put in, the outcome lines below it, and the HP lines.
// StoryFlow::HandleReward (reward_application.cpp) carries the outcome out with them.
#include <string>
#include <string_view>
#include <vector>

#include "game/story/event_view.h"
#include "game/story/story_visit.h"

namespace lantern {

class TeamQueries;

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
