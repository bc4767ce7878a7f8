#pragma once
// The wording of the augment area, apart from any view: the chance in words, the short
// descriptions of an outcome and the seven-line info text.  Which member skill and which
// tool count, and the adjusted chance, are the story's rules (game/story/augment_rules.h).  The
// area (augment_area_controller.h) feeds them what is in its slots.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/gameplay_mode.h"
#include "game/story/augment_rules.h"
#include "game/story/story_records.h"

namespace lantern {

struct CharacterData;
struct ToolRow;

// "极大", "很大", "一般", "很小" or "几乎不能".
std::string GetProbabilityDescription(float probability);

// The HP change of an outcome in words ("获得少量心力", "失去大量心力" …).
std::string GetModernHpDescription(int delta, bool isSuccess);

// What an outcome brings, in a few words ("心力+3HP，新事件的可能"); "无" without one.
// `isModern` words HP changes as GetModernHpDescription does; without `isSuccess` the
// sign of the change decides between gain and loss.
std::string BuildRewardDescriptionFromReward(const RewardRow* reward, bool isModern,
                                             std::optional<bool> isSuccess = std::nullopt);

// Everything the info text shows.
struct AugmentInfoInputs {
    GameplayMode mode = GameplayMode::Classic;
    float baseProbability = 0;  // the option's own chance
    std::string optionAttribute;
    const ToolRow* tool = nullptr;
    const CharacterData* member = nullptr;
    bool skillUnlocked = false;
    std::string successDescription;
    std::string failDescription;
    // A scripted scare: the option is shown as hopeless whatever its real chance.
    bool fakeDisplay = false;
    std::string fakeSuccessDescription;
    std::string fakeFailDescription;
};

// The line under "成功率": the base chance in the mode's wording and a note on the help.
std::string BuildChanceLine(const AugmentInfoInputs& in);
// Seven lines, the headings in the bold brown of the story markup.
std::string BuildAugmentInfoText(const AugmentInfoInputs& in);

}  // namespace lantern
